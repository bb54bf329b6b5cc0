#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// The error kinds the layers raise. `FullText` gives "<type name>: <message>".
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A result that does not fit its type.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Readable name of a C++ type, e.g. "engine::World".
std::string ReadableTypeName(const std::type_info& type);

// Readable type name of an error object, e.g. "engine::InvalidOperationError".
std::string ErrorTypeName(const std::exception& error);

// An error's full text: its type name and its message.
std::string FullText(const std::exception& error);

}  // namespace engine
