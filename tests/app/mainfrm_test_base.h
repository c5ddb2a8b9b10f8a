// Set-up shared by the window tests that need the whole main window: a private home with its
// folders, the fake platform, scripted dialogs, and the window wired as the program wires it.
#pragma once

#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "platform/fake/fake_platform.h"

#include <QApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

class MainFrmTestBase : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<quillora::platform::FakePlatform> platform_;
    std::unique_ptr<quillora::app::ScriptedDialogs> dialogs_;
    std::unique_ptr<quillora::app::Folders> folders_;
    std::unique_ptr<quillora::app::TMainFrm> frm_;

    // The folder variables of a run whose QUILLORA_HOME is the private home.
    quillora::app::Folders makeFolders() const {
        using namespace quillora::app;
        const std::u16string h = home_->path().toStdU16String();
        EnvLookup env = [h](std::u16string_view name) -> std::optional<std::u16string> {
            if (name == HomeOverrideVar) return h;
            return std::nullopt;
        };
        return SetFolderVars(
            ReadFolderInputs(env, QStringLiteral(QUILLORA_SOURCE_DIR "/data").toStdU16String()));
    }

    // A fresh home with every folder made, a fresh fake platform and dialogs; no window yet.
    bool prepareHome() {
        home_ = std::make_unique<QTemporaryDir>();
        if (!home_->isValid()) return false;
        platform_ = std::make_unique<quillora::platform::FakePlatform>();
        dialogs_ = std::make_unique<quillora::app::ScriptedDialogs>();
        folders_ = std::make_unique<quillora::app::Folders>(makeFolders());
        return quillora::app::CreateMissingFolders(*folders_).empty();
    }

    // A window on the current home, wired as the program does it, shown and active.
    bool startWindow() {
        frm_ = std::make_unique<quillora::app::TMainFrm>(*platform_, *dialogs_, *folders_);
        quillora::app::WireMainWindow(*frm_);
        frm_->show();
        QApplication::setActiveWindow(frm_.get());
        return QTest::qWaitForWindowExposed(frm_.get()) && QTest::qWaitForWindowActive(frm_.get());
    }

    void tearDown() {
        frm_.reset();
        dialogs_.reset();
        platform_.reset();
        folders_.reset();
        home_.reset();
    }
};
