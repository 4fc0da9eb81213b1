// The progress bar's native control under Wine: it takes positions at most
// once a frame, and must still end up showing the latest one, also when its
// page is left before the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/win32/Win32Api.h"  // before commctrl.h

#include <commctrl.h>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FormWindow.h"

namespace oxu::win32 {
namespace {

class ProgressBarWindow : public ::testing::Test {
protected:
    // The bar on the first of two pages, as in the wizard.
    ProgressBarWindow() : form_("Form", "bars", ui::BorderStyle::Dialog, 200, 50) {
        notebook_ = &form_.Add(std::make_unique<ui::Notebook>("Notebook", ui::Rect{0, 0, 200, 50}, 0));
        ui::Page& first = notebook_->AddPage("first");
        notebook_->AddPage("second");
        bar_ = &first.Add(std::make_unique<ui::ProgressBar>("Bar", ui::Rect{8, 8, 150, 16}, 0));
        window_.emplace(form_, ::GetModuleHandleA(nullptr), nullptr);
    }

    int Shown() const { return static_cast<int>(::SendMessageA(PeerOf(*bar_)->Window(), PBM_GETPOS, 0, 0)); }

    // Handles the messages that arrive within the given time.
    void HandleMessagesFor(DWORD milliseconds) {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < milliseconds) {
            application_.ProcessMessages();
            ::Sleep(1);
        }
    }

    Win32Application application_{::GetModuleHandleA(nullptr)};
    ui::Form form_;
    ui::Notebook* notebook_;
    ui::ProgressBar* bar_;
    std::optional<Win32FormWindow> window_;  // after the bar is in the form
};

TEST_F(ProgressBarWindow, AChangeAfterAQuietSpellShowsAtOnce) {
    ::Sleep(50);
    bar_->SetPosition(40);
    EXPECT_EQ(Shown(), 40);
}

TEST_F(ProgressBarWindow, AnUpdateShowsTheLatestPosition) {
    bar_->SetPosition(10);
    bar_->SetPosition(20);
    bar_->Update();
    EXPECT_EQ(Shown(), 20);
}

TEST_F(ProgressBarWindow, ABurstOfPositionsEndsShowingTheLast) {
    for (int position = 1; position <= 100; ++position) bar_->SetPosition(position);
    HandleMessagesFor(100);
    EXPECT_EQ(Shown(), 100);
}

TEST_F(ProgressBarWindow, LeavingThePageShowsTheLatestPosition) {
    bar_->SetPosition(99);
    bar_->SetPosition(100);  // within a frame of the one before
    notebook_->SetPageIndex(1);
    EXPECT_EQ(Shown(), 100);
}

}  // namespace
}  // namespace oxu::win32
