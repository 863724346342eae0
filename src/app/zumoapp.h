#pragma once
// The application: it owns the settings and the main window, starts the
// program (window, start-up sound, menu faces) and carries out every command
// of the menu and the accelerator keys. A command runs its dialog modally
// with the main window as parent; an error that a command does not handle
// itself ends in the general error report here and goes no further.
#include "settings/inits.h"

#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MainWindow;
class SoundPlayer;
class TBmpViewWindow;

class zumoApp : public QObject {
    Q_OBJECT
public:
    explicit zumoApp(SoundPlayer& sound);
    ~zumoApp() override;

    // Builds and shows the main window, plays the start-up sound and puts the
    // frowning face in front of every row item.
    void InitInstance();
    // InitInstance, then the message loop; the program's exit status.
    int Run();
    // Asked when the main window is about to close.
    bool CanClose();

    // Carries out a command of the command table; unknown commands do nothing.
    void Dispatch(int command);
    // Runs `handler`; an error it raises is reported, and the program ends if
    // the user does not want to go on.
    void Guarded(const std::function<void()>& handler);

    const QString& GetName() const { return Name; }
    Inits& GetSettings() { return Settings; }
    qint16 GetTaskCount() const { return TaskCount; }
    MainWindow* GetMainWindow() const { return Frame.get(); }
    TBmpViewWindow* GetBackgroundView() const { return BackgroundView; }

    qint16 HelpUsed = 0;
    qint16 HelpMode = 0;

protected:
    void InitMainWindow();

    // The dialogs the row commands open. Each returns once its dialog closed.
    virtual void RunExercise(const QString& caption, int row, int operation);
    // The row dialog: may change row; result 1 when the child confirmed.
    virtual void RunRowDialog(int& row, int& result);
    virtual void RunMemory(int row, int kind);
    // The count dialog for the task count (kind 1) or the joke count (kind 0).
    virtual void RunCountDialog(int kind);
    // A dialog's help button asks for the help topic of `context`.
    virtual void DialogHelp(int context);
    // Leaves the message loop; the program then ends with `exitCode`.
    virtual void EndMessageLoop(int exitCode);

private:
    void CmMultiplicationRow(int command);
    void CmDivisionRow(int command);
    void CmAnyRow(int command);
    void CmMemory(int command);
    // Checks the item and asks for a row: the row, or nothing when the child cancelled.
    std::optional<int> ChooseRow(int command);
    void CmTaskCount(int command);
    void CmJokeCount(int command);
    void CmPraise(int command);
    void CmEnterJoke(int command);
    void CmFonts(int command);
    void CmTaskColour(int command);
    void CmBackground(int command);
    void CmSound(int command);
    void CmRewardKind(int command);
    void CmExit(int command);

    SoundPlayer& Sound;
    QString Name;
    Inits Settings;
    qint16 TaskCount;
    QPixmap CheckedBitmap;
    QPixmap UncheckedBitmap;
    TBmpViewWindow* BackgroundView = nullptr;
    std::unique_ptr<MainWindow> Frame;
};
