// The screens of the two chart copies between companies: the replication
// (same access codes) and the copy TEXPORTA_PLANO (new codes). Origin and
// destination company, each with its RAZAO beside it; "&Iniciar" asks first
// when the destination already has a chart, then copies in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "chart_copy.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class CopiaPlanoBase : public Form
{
    Q_OBJECT
public:
    CopiaPlanoBase(const QString &classe, PlanoContas::ModoCopia modo, QWidget *parent = nullptr);

    QLineEdit *txtOrigem;
    QLineEdit *txtDestino;
    QLabel *pnlOrigem;
    QLabel *pnlDestino;
    QPushButton *btnIniciar;
    QPushButton *btnSair;
    QStatusBar *StatusBar1;

    void Iniciar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // shows the company's RAZAO; false (and the notice) when there is none
    bool mostrarEmpresa(QLineEdit *campo, QLabel *painel);
    PlanoContas::ModoCopia modo_;
};

class TfrmReplicarPlanoContas : public CopiaPlanoBase
{
    Q_OBJECT
public:
    explicit TfrmReplicarPlanoContas(QWidget *parent = nullptr)
        : CopiaPlanoBase(QStringLiteral("TfrmReplicarPlanoContas"), PlanoContas::ModoCopia::MesmosCodigos, parent) {}
};

class TEXPORTA_PLANO : public CopiaPlanoBase
{
    Q_OBJECT
public:
    explicit TEXPORTA_PLANO(QWidget *parent = nullptr)
        : CopiaPlanoBase(QStringLiteral("TEXPORTA_PLANO"), PlanoContas::ModoCopia::NovosCodigos, parent) {}
};

inline const QString AvisoEmpresaNaoEncontrada = QStringLiteral("EMPRESA NAO ENCONTRADA !!!");
#pragma GCC visibility pop
