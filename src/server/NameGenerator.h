#pragma once
// Display names for new players ("Swift Falcon 42"): two words and a number, so a board reads like
// a list of people rather than of ids. Names need not be unique; ids are.

#include <string>

class NameGenerator {
public:
    /// A new name of at most 32 characters (letters, a blank, digits).
    static std::string make();
};
