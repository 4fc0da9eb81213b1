#pragma once
// The account the program runs as, where that changes what it does.
namespace oxu {

class Account {
public:
    // True for LocalSystem (S-1-5-18), the account deployment tools run
    // setup programs as: its own Start menu is one that no person sees.
    virtual bool IsLocalSystem() = 0;

protected:
    ~Account() = default;
};

}  // namespace oxu
