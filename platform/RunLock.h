#pragma once
// One OXU setup or removal at a time on the machine. The installer and the
// uninstaller hold the same lock for their whole run, so that two installs,
// or an install and a removal, never write into one folder together.
// Without exceptions or the heap, for the uninstaller too.
namespace oxu {

class RunLock {
public:
    // True when this run now holds the lock, until the process ends; false
    // while another run holds it, and whenever that cannot be ruled out.
    virtual bool Take() = 0;
    // Holds the lock beside the run that holds it now: the uninstaller's copy,
    // which its first process hands the removal to and then ends.
    virtual void Share() = 0;
    // Brings the window of the run that holds the lock to the front, where it
    // has one; never a window of any other program.
    virtual void ShowTheOtherRun() = 0;

protected:
    ~RunLock() = default;
};

}  // namespace oxu
