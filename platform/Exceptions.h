#pragma once
// The framework's exception family: handlers let these escape, and the
// application's error report shows what() in a message box.
#include <stdexcept>
#include <string>

namespace oxu {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EConvertError : public Exception { public: using Exception::Exception; };
class EReadError : public Exception { public: using Exception::Exception; };
class EWriteError : public Exception { public: using Exception::Exception; };
class EFCreateError : public Exception { public: using Exception::Exception; };
class EDecompressionError : public Exception { public: using Exception::Exception; };
class EIntOverflow : public Exception { public: using Exception::Exception; };
class ERangeError : public Exception { public: using Exception::Exception; };
class ERegistryException : public Exception { public: using Exception::Exception; };

}  // namespace oxu
