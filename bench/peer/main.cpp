// SPDX-License-Identifier: MIT
// The demo window written the plain Qt way: the yardstick that bench/compare holds our program
// against. Same window, same controls, same motion; nothing tuned either way.
#include <QApplication>
#include <QComboBox>
#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

const QRectF panelRect(16, 88, 313, 121);
constexpr qreal circleY = 35.5; // (121 - 50) / 2, relative to the panel
constexpr qreal circleSize = 50;
constexpr qreal lastX = 313 - circleSize;

// Rows follow the type list (In, Out, InOut), columns the curve list after itLinear.
const QEasingCurve::Type easingTable[3][10] = {
    {QEasingCurve::InQuad, QEasingCurve::InCubic, QEasingCurve::InQuart, QEasingCurve::InQuint,
     QEasingCurve::InSine, QEasingCurve::InExpo, QEasingCurve::InCirc, QEasingCurve::InElastic,
     QEasingCurve::InBack, QEasingCurve::InBounce},
    {QEasingCurve::OutQuad, QEasingCurve::OutCubic, QEasingCurve::OutQuart, QEasingCurve::OutQuint,
     QEasingCurve::OutSine, QEasingCurve::OutExpo, QEasingCurve::OutCirc, QEasingCurve::OutElastic,
     QEasingCurve::OutBack, QEasingCurve::OutBounce},
    {QEasingCurve::InOutQuad, QEasingCurve::InOutCubic, QEasingCurve::InOutQuart,
     QEasingCurve::InOutQuint, QEasingCurve::InOutSine, QEasingCurve::InOutExpo,
     QEasingCurve::InOutCirc, QEasingCurve::InOutElastic, QEasingCurve::InOutBack,
     QEasingCurve::InOutBounce},
};

QEasingCurve easingFor(int type, int curve)
{
    return curve <= 0 ? QEasingCurve::Linear : easingTable[type][curve - 1];
}

// Paints the panel and the circle; the circle is not clipped to the panel, so it is drawn
// here rather than in a panel widget of its own.
class Canvas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal circleX READ circleX WRITE setCircleX)

public:
    using QWidget::QWidget;

    qreal circleX() const { return m_circleX; }
    void setCircleX(qreal x)
    {
        const QRectF before = circleRect();
        m_circleX = x;
        // The aligned rect takes in the partly covered pixels of both antialiased outlines.
        update((before | circleRect()).toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen on a rect inset by half a pixel keeps each outline inside its bounds.
        painter.setPen(QColor(0xb4, 0xb4, 0xb4));
        painter.setBrush(QColor(0xf8, 0xf8, 0xf8));
        painter.drawRect(panelRect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawEllipse(circleRect().adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QRectF circleRect() const
    {
        return {panelRect.x() + m_circleX, panelRect.y() + circleY, circleSize, circleSize};
    }

    qreal m_circleX = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle("Form3");
    window.resize(349, 228);

    // Created first so the controls stack above it.
    auto *canvas = new Canvas(&window);
    canvas->setGeometry(0, 0, 349, 228);

    // The controls in the form's order, so Tab runs alike and the first focus is on Run, which
    // Space presses.
    auto *run = new QPushButton("Run", &window);
    run->setGeometry(208, 48, 121, 25);

    auto *curves = new QComboBox(&window);
    curves->setGeometry(16, 48, 185, 22);
    curves->addItems({"itLinear", "itQuadratic", "itCubic", "itQuartic", "itQuintic", "itSinusoidal",
                      "itExponential", "itCircular", "itElastic", "itBack", "itBounce"});
    auto *types = new QComboBox(&window);
    types->setGeometry(16, 16, 185, 22);
    types->addItems({"atIn", "atOut", "atInOut"});

    auto *componentMode = new QRadioButton("TFloatAnimation", &window);
    componentMode->setGeometry(208, 8, 120, 19);
    componentMode->setChecked(true);
    auto *oneShotMode = new QRadioButton("AnimationFloat", &window);
    oneShotMode->setGeometry(208, 24, 120, 19);

    // The reusable animation, restarted from 0 by every run in component mode.
    auto *animation = new QPropertyAnimation(canvas, "circleX", canvas);
    animation->setDuration(1000);
    animation->setStartValue(0.0);
    animation->setEndValue(lastX);

    QObject::connect(run, &QPushButton::clicked, [=] {
        const QEasingCurve easing = easingFor(types->currentIndex(), curves->currentIndex());
        if (componentMode->isChecked()) {
            animation->stop();
            animation->setEasingCurve(easing);
            animation->start();
            return;
        }
        // One-shot mode: a fresh animation from the current position that deletes itself.
        canvas->setCircleX(0);
        auto *oneShot = new QPropertyAnimation(canvas, "circleX", canvas);
        oneShot->setDuration(1000);
        oneShot->setEndValue(lastX);
        oneShot->setEasingCurve(easing);
        oneShot->start(QAbstractAnimation::DeleteWhenStopped);
    });

    window.show();
    return app.exec();
}

#include "main.moc"
