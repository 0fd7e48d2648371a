/*
 * Shows a fixed warning as a column of centred bold lines above a single OK button. The base
 * constructor builds all the controls from a list of texts, and the derived alerts only pass their
 * class name, their lines and a flag for where to open. That flag is kept until FormShow, because
 * the position depends on the window's final size.
 */
#include "alerts.h"

#include "core/forms/field_layout.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AlertaReceber::AlertaReceber(const QString &classe, const QStringList &linhas, bool centrada, QWidget *parent)
    : Form(parent), centrada_(centrada)
{
    setObjectName(classe);
    setCaption(QStringLiteral("Alerta"));
    auto *v = new QVBoxLayout(this);
    gbAlerta = new QGroupBox(this);
    gbAlerta->setObjectName(QStringLiteral("gbAlerta"));
    auto *g = new QVBoxLayout(gbAlerta);
    // Object names count from 1, so index 0 becomes lblLinha1; that first line is the heading, in
    // red at 20 pixels, and the rest use 16.
    for (int i = 0; i < linhas.size(); ++i) {
        auto *l = new QLabel(linhas[i], gbAlerta);
        l->setObjectName(QStringLiteral("lblLinha%1").arg(i + 1));
        QFont f = l->font();
        f.setPixelSize(i == 0 ? 20 : 16);
        f.setBold(true);
        l->setFont(f);
        if (i == 0)
            l->setStyleSheet(QStringLiteral("color: #C00000;"));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l);
        linhas_ << l;
    }
    v->addWidget(gbAlerta);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    v->addWidget(cmdOK, 0, Qt::AlignCenter);
}

QStringList AlertaReceber::Linhas() const
{
    QStringList t;
    for (const QLabel *l : linhas_)
        t << l->text();
    return t;
}

void AlertaReceber::FormShow()
{
    // The size must be settled first, as both branches place the window by it: a 400 by 200 alert
    // over a form centred at (960, 540) gets its corner at (761, 441), since rect().center() is
    // (199, 99).
    adjustSize();
    if (centrada_) {
        AbrirNoTamanho(this, size());
    } else {
        QWidget *dono = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        // activeWindow() can return null or this alert itself; in both cases the window is not
        // moved.
        if (dono && dono != this)
            move(dono->geometry().center() - rect().center());
    }
    cmdOK->setFocus();
    Form::FormShow();
}

TfrmErro_Parcelamento::TfrmErro_Parcelamento(QWidget *parent)
    : AlertaReceber(QStringLiteral("TfrmErro_Parcelamento"),
                    {QStringLiteral("Atenção !"), QStringLiteral("A soma das parcelas"),
                     QStringLiteral("Deverá ser igual ao do Valor Total do título.")},
                    true, parent)
{
}

TfrmErro_Receber::TfrmErro_Receber(QWidget *parent)
    : AlertaReceber(QStringLiteral("TfrmErro_Receber"),
                    {QStringLiteral("ATENÇÃO"), QStringLiteral("VALOR A RECEBER INFORMADO"),
                     QStringLiteral("MAIOR QUE O VALOR EM ABERTO !!!"), QStringLiteral("CORRIJA O VALOR DO RECEBIMENTO.")},
                    false, parent)
{
}

TfrmRestricao_Financeira::TfrmRestricao_Financeira(QWidget *parent)
    : AlertaReceber(QStringLiteral("TfrmRestricao_Financeira"),
                    {QStringLiteral("Atenção !!!"), QStringLiteral("Cliente com restrição financeira.")}, true, parent)
{
}
