#pragma once
// The framework's exception family: handlers let these escape, and the
// application's error report shows what() in a message box.
#include <exception>
#include <string>

namespace oxu {

// Derives from std::exception alone: std::runtime_error would link the
// library's second, reference-counted string implementation into the program.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError : public Exception { public: using Exception::Exception; };
class EReadError : public Exception { public: using Exception::Exception; };
class EWriteError : public Exception { public: using Exception::Exception; };
class EFCreateError : public Exception { public: using Exception::Exception; };
class EDecompressionError : public Exception { public: using Exception::Exception; };
class EIntOverflow : public Exception { public: using Exception::Exception; };
class ERangeError : public Exception { public: using Exception::Exception; };
class ERegistryException : public Exception { public: using Exception::Exception; };
// The install step stopped before it changed anything, and says why.
class EInstallRefused : public Exception { public: using Exception::Exception; };

}  // namespace oxu
