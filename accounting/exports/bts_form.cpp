#include "bts_form.h"

#include "bts_export.h"
#include "export_form_parts.h"

#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ExportacaoContador;

TfrmBTS::TfrmBTS(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmBTS"));
    setCaption(QStringLiteral("Menu"));
    setNavigationKeys(true);

    txtCodigo = ComNome(new QLineEdit(this), "txtCodigo");
    txtCodigo->setReadOnly(true);
    txtInicio = ComNome(new QLineEdit(this), "txtInicio");
    txtFinal = ComNome(new QLineEdit(this), "txtFinal");
    for (QLineEdit *e : {txtInicio, txtFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    txtPasta = ComNome(new QLineEdit(QStringLiteral("C:\\BTS.TXT"), this), "txtPasta");
    connect(txtPasta, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = txtPasta->cursorPosition();
        txtPasta->setText(t.toUpper());
        txtPasta->setCursorPosition(cursor);
    });
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&FECHAR"));

    auto *root = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("INTEGRAÇÃO SISTEMA - BTS"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    root->addWidget(titulo);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("FRANQUEADO"), txtCodigo);
    campos->addRow(QStringLiteral("DATA INICIAL"), txtInicio);
    campos->addRow(QStringLiteral("DATA FINAL"), txtFinal);
    campos->addRow(QStringLiteral("PASTA"), txtPasta);
    root->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFechar);
    root->addLayout(botoes);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmBTS::FormShow()
{
    Executar([this] { txtCodigo->setText(Bts::Franqueado(VIVudorov->CONEXAO, EmpresaAtual)); });
}

QString TfrmBTS::cmdOKClick()
{
    const auto periodo = DatasDigitadas(txtInicio, txtFinal);
    if (!periodo)
        return {};
    Bts::Parametros p;
    p.empresa = EmpresaAtual;
    p.periodo = *periodo;
    QString caminho;
    const bool ok = Executar([&] {
        Connection &c = VIVudorov->CONEXAO;
        TransacaoSomenteLeitura leitura(c);
        p.franqueado = Bts::Franqueado(c, p.empresa);
        txtCodigo->setText(p.franqueado);
        if (p.franqueado.isEmpty()) {
            Dialogs::Warning(QStringLiteral("Atenção: A empresa não tem o código de franqueado BTS informado no "
                                            "seu cadastro !!!"));
            return;
        }
        const QString destino = Bts::Caminho(txtPasta->text());
        if (destino.isEmpty()) {
            Dialogs::Warning(QStringLiteral("Atenção: Informe o nome do arquivo em PASTA (ex.: C:\\BTS.TXT) !!!"));
            txtPasta->setFocus();
            return;
        }
        QCoreApplication::processEvents();
        Bts::Gerar(c, p, destino);
        caminho = destino;
    });
    if (ok && !caminho.isEmpty())
        Dialogs::Information(QStringLiteral("Concluido !!!"));
    return caminho;
}
