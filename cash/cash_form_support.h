#pragma once
#pragma GCC visibility push(default)

// What the cash book's forms share: the program's connection and the
// server's day, dates as the forms show them, the Enter key, a framed panel,
// and the maintenance keys of their toolbars (F2 new, F3 alter, F4 delete,
// F5 save, F6 cancel, F9 exit).

#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QString>

#include <functional>

namespace caixa_forms {

inline Connection &conexao()
{
    return VIVudorov->CONEXAO;
}

inline QDate hojeNoServidor()
{
    return DataServidor(VIVudorov->SP_HOST_DATETIME);
}

inline QString dataTexto(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

inline QDate lerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

inline bool enter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

inline QLabel *painel(QWidget *pai, const char *nome, int largura = 90)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

struct AcoesManutencao {
    std::function<void()> novo, alterar, excluir, gravar, cancelar;
    std::function<bool()> editando;
    std::function<void()> sair;
};

// runs the toolbar command of the key; true when the key was one of them
inline bool TeclaDeManutencao(const QKeyEvent *e, const AcoesManutencao &a)
{
    switch (e->key()) {
    case Qt::Key_F2:
        a.novo();
        return true;
    case Qt::Key_F3:
        a.alterar();
        return true;
    case Qt::Key_F4:
        a.excluir();
        return true;
    case Qt::Key_F5:
        a.gravar();
        return true;
    case Qt::Key_F6:
        a.cancelar();
        return true;
    case Qt::Key_F9:
        if (!a.editando())
            a.sair();
        return true;
    default:
        return false;
    }
}

} // namespace caixa_forms
#pragma GCC visibility pop
