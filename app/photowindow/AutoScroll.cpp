// Distance into the edge band -> step per tick -> scroll bars -> the caller's drag update.

#include "AutoScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

constexpr int kBand = 16;     // screen pixels inside the edge where scrolling starts
constexpr int kTickMs = 30;   // about 33 steps a second
constexpr int kMostStep = 80; // screen pixels a step, far past the edge

int Along(double pos, int length) {
    double into = 0;
    if (pos < kBand)
        into = pos - kBand;
    else if (pos > length - kBand)
        into = pos - (length - kBand);
    return std::clamp(static_cast<int>(std::lround(into / 2)), -kMostStep, kMostStep);
}

} // namespace

TAutoScroll::TAutoScroll(QAbstractScrollArea& view, std::function<void(QPointF)> moved)
    : QObject(&view), view_(view), moved_(std::move(moved)) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &TAutoScroll::Step);
}

QPoint TAutoScroll::StepFor(QPointF viewportPos, QSize size) {
    return QPoint(Along(viewportPos.x(), size.width()), Along(viewportPos.y(), size.height()));
}

void TAutoScroll::Track(QPointF viewportPos) {
    pos_ = viewportPos;
    if (StepFor(pos_, view_.viewport()->size()).isNull())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void TAutoScroll::Stop() {
    timer_.stop();
}

void TAutoScroll::Tick() {
    if (timer_.isActive())
        Step();
}

void TAutoScroll::Step() {
    const QPoint step = StepFor(pos_, view_.viewport()->size());
    QScrollBar* h = view_.horizontalScrollBar();
    QScrollBar* v = view_.verticalScrollBar();
    const QPoint before(h->value(), v->value());
    h->setValue(h->value() + step.x());
    v->setValue(v->value() + step.y());
    if (QPoint(h->value(), v->value()) == before) {
        timer_.stop(); // at the end of the scroll range
        return;
    }
    moved_(pos_);
}

} // namespace quorvex
