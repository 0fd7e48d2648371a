/*
 * Builds the widgets the small number dialogs share, parented to the dialog and appended to the
 * caller's vertical layout in the order of the calls.
 */
#include "numbering_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStatusBar>

QLineEdit *CampoNumerico(QWidget *dono, QVBoxLayout *raiz, const QString &rotulo, const QString &nome, int largura,
                         int digitos, bool soDigitos)
{
    auto *linha = new QHBoxLayout;
    auto *l = new QLabel(rotulo, dono);
    l->setMinimumWidth(130);
    auto *e = new QLineEdit(dono);
    e->setObjectName(nome);
    e->setMaxLength(digitos);
    // The pattern also matches an empty text, so the field can be cleared and the caller has to
    // deal with a blank value.
    if (soDigitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setFixedWidth(largura);
    l->setBuddy(e);
    linha->addWidget(l);
    linha->addWidget(e);
    linha->addStretch(1);
    raiz->addLayout(linha);
    return e;
}

QLabel *BarraStatusSimples(QWidget *dono, QVBoxLayout *raiz, QStatusBar **barra)
{
    auto *sb = new QStatusBar(dono);
    sb->setObjectName(QStringLiteral("SB"));
    sb->setSizeGripEnabled(false);
    auto *painel = new QLabel(sb);
    painel->setObjectName(QStringLiteral("SB_Panel0"));
    sb->addWidget(painel, 1);
    raiz->addWidget(sb);
    // A null barra is accepted for callers that need only the panel.
    if (barra)
        *barra = sb;
    return painel;
}
