#include "cerprosoft_form.h"

#include "accountant_settings.h"
#include "cerprosoft_export.h"
#include "export_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/net/email_sending.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace ExportacaoContador;

TfrmSerproSoft::TfrmSerproSoft(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSerproSoft"));
    setCaption(QStringLiteral("Sintegra"));
    setNavigationKeys(true);

    txtPasta = ComNome(new QLineEdit(QStringLiteral("c:\\sintegra"), this), "txtPasta");
    txtCodigoEmpresa = ComNome(new QLineEdit(this), "txtCodigoEmpresa");
    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    Progresso = ComNome(new QProgressBar(this), "Progresso");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");

    auto *root = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("CERPROSOFT "), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    root->addWidget(titulo);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Pasta Exportacao:"), txtPasta);
    form->addRow(QStringLiteral("CODIGO NA ESCRITA FISCAL"), txtCodigoEmpresa);
    auto *competencia = new QHBoxLayout;
    competencia->addWidget(txtMes);
    competencia->addWidget(txtAno);
    form->addRow(QStringLiteral("COMPETENCIA"), competencia);
    root->addLayout(form);
    root->addWidget(Progresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);
    root->addWidget(SB);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    // a period changed after Enter must be confirmed again
    for (QLineEdit *e : {txtMes, txtAno})
        connect(e, &QLineEdit::textEdited, this, [this] {
            periodo_.reset();
            cmdOK->setEnabled(false);
        });
}

void TfrmSerproSoft::FormShow()
{
    const QDate hoje = QDate::currentDate();
    txtMes->setText(QString::number(hoje.month()));
    txtAno->setText(QString::number(hoje.year()));
    LerArquivoContador();
    txtPasta->setFocus();
}

void TfrmSerproSoft::LerArquivoContador()
{
    const ConfiguracaoContador c = LerContadorIni(CaminhoContadorIni());
    txtCodigoEmpresa->setText(c.codigo);
    ContadorNome = c.nome;
    ContadorCRC = c.crc;
    ContadorEscritorio = c.escritorio;
    EmailDestinatario = c.email;
}

bool TfrmSerproSoft::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtAno) {
        txtAnoKeyPress();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmSerproSoft::txtAnoKeyPress()
{
    periodo_ = PeriodoDigitado(txtMes, txtAno);
    cmdOK->setEnabled(periodo_.has_value());
    if (periodo_)
        cmdOK->setFocus();
}

QString TfrmSerproSoft::cmdOKClick()
{
    if (!periodo_)
        return {};
    QString caminho;
    const bool ok = Executar([&] {
        Cerprosoft::Parametros p;
        p.empresa = EmpresaAtual;
        p.codigo = txtCodigoEmpresa->text();
        p.pasta = PastaDigitada(txtPasta->text());
        p.periodo = *periodo_;
        Connection &c = VIVudorov->CONEXAO;
        TransacaoSomenteLeitura leitura(c);
        caminho = Cerprosoft::Gerar(c, p, [this](int feitos, int total) {
            Progresso->setMaximum(total);
            Progresso->setValue(feitos);
        });
    });
    if (!ok)
        return {};
    Mensagem(SB, QDir::toNativeSeparators(caminho) + QStringLiteral(" Foi Gerado..."));

    EmailRemetente = NomeRemetenteAutomatico();
    EmailAssunto = QStringLiteral("ARQUIVO DE DADOS FISCAIS PARA O SINTEGRA DA COMPETENCIA ") + txtMes->text() +
                   QLatin1Char('/') + txtAno->text();
    EmailAnexo1 = caminho;
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
    return caminho;
}
