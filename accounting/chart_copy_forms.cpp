#include "chart_copy_forms.h"

#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
Connection &conexao()
{
    if (!VIVudorov)
        throw std::logic_error("cópia do plano sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}
} // namespace

CopiaPlanoBase::CopiaPlanoBase(const QString &classe, PlanoContas::ModoCopia modo, QWidget *parent) : Form(parent), modo_(modo)
{
    setObjectName(classe);
    setNavigationKeys(true);
    txtOrigem = new QLineEdit(QStringLiteral("1"), this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtDestino = new QLineEdit(QStringLiteral("2"), this);
    txtDestino->setObjectName(QStringLiteral("txtDestino"));
    pnlOrigem = new QLabel(this);
    pnlOrigem->setObjectName(QStringLiteral("pnlOrigem"));
    pnlDestino = new QLabel(this);
    pnlDestino->setObjectName(QStringLiteral("pnlDestino"));
    btnIniciar = new QPushButton(QStringLiteral("&Iniciar"), this);
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    connect(btnIniciar, &QPushButton::clicked, this, [this] { Iniciar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    auto *campos = new QFormLayout;
    auto linha = [&](QLineEdit *e, QLabel *p) {
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(p, 1);
        return h;
    };
    campos->addRow(QStringLiteral("EMPRESA ORIGEM"), linha(txtOrigem, pnlOrigem));
    campos->addRow(QStringLiteral("EMPRESA DESTINO"), linha(txtDestino, pnlDestino));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnIniciar);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(StatusBar1);
}

bool CopiaPlanoBase::mostrarEmpresa(QLineEdit *campo, QLabel *painel)
{
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("Select RAZAO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), campo->text().trimmed().toInt());
    q.Open();
    painel->setText(q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("RAZAO"))));
    if (q.IsEmpty()) {
        Dialogs::Information(AvisoEmpresaNaoEncontrada);
        txtOrigem->setFocus();
    }
    return !q.IsEmpty();
}

void CopiaPlanoBase::Iniciar()
{
    bool ok1 = false, ok2 = false;
    const int origem = txtOrigem->text().trimmed().toInt(&ok1);
    const int destino = txtDestino->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || origem == destino) {
        Dialogs::Information(AvisoEmpresaNaoEncontrada);
        txtOrigem->setFocus();
        return;
    }
    // asked before the transaction opens
    if (PlanoContas::ContasDaEmpresa(conexao(), destino) > 0 && !Dialogs::Confirm(PlanoContas::PerguntaDestinoComPlano))
        return;
    const PlanoContas::ResultadoCopia r = PlanoContas::CopiarPlano(conexao(), origem, destino, modo_);
    if (r.recusada) {
        Dialogs::Information(PlanoContas::AvisoPlanoJaCopiado);
        return;
    }
    StatusBar1->showMessage(QStringLiteral("CONCLUIDO"));
}

bool CopiaPlanoBase::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (txtOrigem->hasFocus() || txtDestino->hasFocus())) {
        const bool origem = txtOrigem->hasFocus();
        if (mostrarEmpresa(origem ? txtOrigem : txtDestino, origem ? pnlOrigem : pnlDestino))
            SelectNext();
        return true;
    }
    return Form::FormKeyDown(e);
}
