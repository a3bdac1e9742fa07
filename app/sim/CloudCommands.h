#pragma once

namespace app {

class SimDriver;

// record: prints the cloud record of the current store as its JSON text.
// record apply FILE: applies a record file to the store as a cloud load does (the record
// checked as a whole first; a refused one changes nothing and is reported).
void AddCloudCommands(SimDriver& driver);

}  // namespace app
