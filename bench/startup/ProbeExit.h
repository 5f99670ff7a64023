#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// Ends the probe once its window has been painted for the first time, printing
// the process's peak resident memory (VmHWM, kB) so one run gives both figures.
class ExitWhenPainted : public QObject {
  public:
    using QObject::QObject;

    // Started by a probe just before "Start" is pressed; read at the first paint.
    static QElapsedTimer& sinceStart() {
        static QElapsedTimer timer;
        return timer;
    }

    static long peakKilobytes() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                return line.mid(6).trimmed().split(' ').first().toLong();
            }
        }
        return -1;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::printf("peak_kb %ld\n", peakKilobytes());
                if (sinceStart().isValid()) {
                    std::printf("start_to_shown_ms %.2f\n",
                                static_cast<double>(sinceStart().nsecsElapsed()) / 1e6);
                }
                std::fflush(stdout);
                // The figures end at the first paint: tearing the windows and tables
                // down again is no part of starting, so every probe skips it alike.
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};
