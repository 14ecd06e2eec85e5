#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace test_support {

// Arms a timer that waits for the next modal window of type T and hands it to `act`; fails the test and closes
// whatever is modal instead of hanging when none shows up within three seconds.
template <class T> void onNextModal(std::function<void(T*)> act) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(w);
        } else if (clock->elapsed() > 3000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            if (auto* m = QApplication::activeModalWidget()) m->close();
        }
    });
    timer->start();
}

} // namespace test_support
