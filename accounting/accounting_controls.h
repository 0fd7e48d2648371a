// The edits and value panels of the accounting forms, by their objectName.
#pragma once
#pragma GCC visibility push(default)

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

inline QLineEdit *CampoContabil(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

inline QLabel *PainelContabil(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}
#pragma GCC visibility pop
