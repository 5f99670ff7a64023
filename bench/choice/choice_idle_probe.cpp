// The picking screen left idle in a real window with six bases of six colours in
// its slots, the mosaic ticking. Prints "ready" once the screen is shown and ends
// after the number of seconds given (default 30); run.sh reads its CPU time from /proc.
#include "app/Shell.h"
#include "app/desktop/Desktop.h"
#include "data/Module1.h"
#include "screens/Screens.h"
#include "screens/choice/SlotLabel.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Desktop::install(app);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("VBdata"));
    QFile file(folder.filePath(QStringLiteral("VBdata/ベース情報.txt")));
    const QString text = QStringLiteral(
        "\"Reds1201\",\"a\",\"\",\"\",\"\",\"\"\r\n\"Blue0902\",\"b\",\"\",\"\",\"\",\"\"\r\n"
        "\"Yell1403\",\"c\",\"\",\"\",\"\",\"\"\r\n\"Lime1004\",\"d\",\"\",\"\",\"\",\"\"\r\n"
        "\"Purp0505\",\"e\",\"\",\"\",\"\",\"\"\r\n\"Teal0306\",\"f\",\"\",\"\",\"\",\"\"\r\n");
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return 2;
    }
    file.close();

    Module1::Objects objects(folder.path());
    Shell shell;
    Screens screens(objects, shell);
    screens.start();
    screens.cover()->cmdStart_Click();
    frmChoice* choice = screens.choice();
    if (!choice) {
        return 3;
    }
    // Each list entry into its own slot, as a click on the slot's label fills it.
    auto* list = choice->findChild<QAbstractItemView*>(QStringLiteral("lstIchilan"));
    for (int slot = 1; slot <= 6; ++slot) {
        list->setCurrentIndex(list->model()->index(slot - 1, 0));
        emit choice->findChild<SlotLabel*>(QStringLiteral("lblChoice%1").arg(slot))->clicked();
    }
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
