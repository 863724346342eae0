// SPDX-License-Identifier: GPL-3.0-or-later
// Long lists in the settings file: "OK" in the praise dialog with 3,000
// praise texts (one write of the whole list), opening that dialog (one read),
// and the picture list read with the largest count a list may have.
#include "modalrun.h"
#include "platform/inifile.h"
#include "rewards/praiselistdialog.h"
#include "settings/backgrounddialog.h"
#include "settings/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void putProfile(const QByteArray& bytes)
{
    QFile file(IniFile::pathFor(SettingsFileName));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray listOf(const char* section, const char* key, int count, const char* text)
{
    QByteArray bytes = QByteArray("[Parameter]\r\nWitze=25\r\n\r\n[") + section
        + "]\r\nAnzahl=" + QByteArray::number(count) + "\r\n";
    for (int n = 1; n <= count; ++n)
        bytes += key + QByteArray::number(n) + '=' + text + QByteArray::number(n) + "\r\n";
    return bytes;
}

// Times "OK" alone: from the click to the dialog's end, the list written.
void praiseDialogOkWith3000Texts(benchmark::State& state)
{
    const QByteArray list = listOf("Lobe", "Lob", 3000, "Das hast du toll gemacht ");
    for (auto _ : state) {
        putProfile(list);
        Settings settings;
        PraiseListDialog dialog(nullptr, settings);
        double seconds = 0;
        runModal(dialog, [&] {
            QElapsedTimer timer;
            timer.start();
            dialog.control<QPushButton>(1)->click();
            seconds = timer.nsecsElapsed() / 1e9;
        });
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(praiseDialogOkWith3000Texts)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times opening the dialog: from its construction until it is on screen
// with the list read.
void praiseDialogOpenWith3000Texts(benchmark::State& state)
{
    putProfile(listOf("Lobe", "Lob", 3000, "Das hast du toll gemacht "));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Settings settings;
        PraiseListDialog dialog(nullptr, settings);
        double seconds = 0;
        runModal(dialog, [&] { seconds = timer.nsecsElapsed() / 1e9; });
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(praiseDialogOpenWith3000Texts)->UseManualTime()->Unit(benchmark::kMillisecond);

// The picture list as the background choice reads it, 32,767 entries.
void pictureListOf32767Keys(benchmark::State& state)
{
    putProfile(listOf("Bilder", "Bild", 32767, "bild"));
    for (auto _ : state) {
        PictureChoice choices = backgroundChoices(Settings());
        benchmark::DoNotOptimize(choices);
    }
}
BENCHMARK(pictureListOf32767Keys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    IniFile::setDirectoryForTesting(folder.path());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    IniFile::setDirectoryForTesting(QString());
    return 0;
}
