#include "click_action.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace
{
class FiltroClique : public QObject
{
public:
    FiltroClique(QWidget *controle, std::function<void()> acao) : QObject(controle), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            acao_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};
} // namespace

void AoClicar(QWidget *controle, std::function<void()> acao)
{
    controle->installEventFilter(new FiltroClique(controle, std::move(acao)));
    controle->setCursor(Qt::PointingHandCursor);
}
