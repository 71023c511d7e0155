#pragma once

#include <string>
#include <vector>

namespace wildhop {

/// One problem in the content: `file: object: field: what is wrong`.
struct ContentError {
    std::string file;
    std::string object;  // object path, or "-" when the problem is not about one object
    std::string field;   // "-" when the problem is not about one field
    std::string message;

    std::string line() const {
        return file + ": " + (object.empty() ? "-" : object) + ": " +
               (field.empty() ? "-" : field) + ": " + message;
    }
};

using ContentErrors = std::vector<ContentError>;

/// Keeps the first of each identical line, in order.
void dropRepeats(ContentErrors& errors);

}  // namespace wildhop
