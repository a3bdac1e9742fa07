#pragma once

// The rate-this-app prompt as the game sees it: the game counts the events that should
// lead to it and asks it to show itself; the prompt alone decides whether it does, and
// says nothing back.
class IRatePrompt {
public:
    virtual ~IRatePrompt() = default;

    // One of the events the prompt counts towards showing itself.
    virtual void LogCustomEvent() = 0;
    // Shows the prompt when its own conditions hold.
    virtual void ShowIfConditionsMet() = 0;
};
