#pragma once

namespace eng {

// How the device could reach the internet right now.
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// The device's network reachability. This base answers what it was told (headless runs
// and tests set it); a front end on a real device puts in one that asks the system.
class Network {
public:
    virtual ~Network() = default;
    virtual Reachability reachability() const { return reachability_; }
    void SetReachability(Reachability r) { reachability_ = r; }
    bool IsReachable() const { return reachability() != Reachability::NotReachable; }

private:
    Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
};

// Asks the system at every question: reachable while some network interface other than
// the loopback is up and has an address.
class SystemNetwork : public Network {
public:
    Reachability reachability() const override;
};

}  // namespace eng
