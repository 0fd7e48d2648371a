/*
 * Form that writes the CrediSIS movement file of one day. Enter on the bank code loads the
 * collection setup into boleto_, which GerarMovimento then works from together with the typed
 * date. That method selects the day's instalments, reads the company, writes the file through
 * TCrediSIS::EscreverMovimento and reports the outcome. The setup therefore has to be loaded
 * before OK can produce anything.
 */
#include "credisis_movement_form.h"

#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// The deployment's account wins over the slip setup's, and the three values are taken from one
// source, never mixed field by field.
TCrediSIS::ContaCooperativa ContaCooperativaCrediSIS(const BoletoArquivo &boleto)
{
    const Deployment &d = Deployment::current();
    TCrediSIS::ContaCooperativa c{d.value(QStringLiteral("CREDISIS/AGENCIA")).trimmed(),
                                  d.value(QStringLiteral("CREDISIS/CONTA")).trimmed(),
                                  d.value(QStringLiteral("CREDISIS/CONTA_DIGITO")).trimmed()};
    // Falls back only when agency and account are both blank; a configured check digit alone does
    // not count and is replaced along with them.
    if (c.agencia.isEmpty() && c.conta.isEmpty())
        c = {boleto.agencia, boleto.conta, boleto.contaDigito};
    return c;
}

TfrmCrediSIS::TfrmCrediSIS(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCrediSIS"));
    setCaption(QStringLiteral("Cooperativa CrediSIS"));
    setNavigationKeys(true);

    lblTitulo = new QLabel(QStringLiteral("REMESSA DE COBRANÇA"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(
        QStringLiteral("background: yellow; font-family: 'Courier New'; font-weight: bold; font-size: 27px;"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    txtBanco = new QLineEdit(QStringLiteral("1"), this);
    txtBanco->setObjectName(QStringLiteral("txtBanco"));
    txtBanco->setMaximumWidth(80);
    pnl_banco = new QLabel(this);
    pnl_banco->setObjectName(QStringLiteral("pnl_banco"));
    pnl_banco->setFrameShape(QFrame::StyledPanel);
    txtEmissao = new QLineEdit(this);
    txtEmissao->setObjectName(QStringLiteral("txtEmissao"));
    txtEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    txtEmissao->setMaximumWidth(100);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Fechar"));
    pnl_boletos = new QLabel(this);
    pnl_boletos->setObjectName(QStringLiteral("pnl_boletos"));
    pnl_boletos->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 24px;"));
    pnl_boletos->setAlignment(Qt::AlignCenter);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    sbArquivo = new QLabel(SB);
    sbArquivo->setObjectName(QStringLiteral("sbArquivo"));
    sbArquivo->setMinimumWidth(50);
    SB->addWidget(sbArquivo, 1);

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("CODIGO BANCO"), this), 0, 0);
    campos->addWidget(txtBanco, 0, 1);
    campos->addWidget(pnl_banco, 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("MOVIMENTO FINANCEIRO"), this), 1, 0);
    campos->addWidget(txtEmissao, 1, 1);
    campos->setColumnStretch(2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addLayout(campos);
    layout->addWidget(pnl_boletos);
    layout->addLayout(botoes);
    layout->addWidget(SB);
    resize(520, 260);

    connect(cmdOK, &QPushButton::clicked, this, [this] { GerarMovimento(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

// The lookup runs before the base class sees Enter, because the base handles the navigation keys
// and the focus could already have moved on from a code without a setup.
bool TfrmCrediSIS::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtBanco && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        txtBancoKeyPress();
        if (!boleto_.existe)
            return true; // the focus stays for another code
    }
    return Form::FormKeyDown(e);
}

// Bank name and setup are looked up separately, so a bank can show its name and still be refused
// for lack of a setup for the current company.
void TfrmCrediSIS::txtBancoKeyPress()
{
    bool ok = false;
    const int codigo = txtBanco->text().trimmed().toInt(&ok);
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"));
    // Text that is not a number is queried as -1, which keeps toInt's 0 from being taken for a
    // typed code.
    q.setParam(QStringLiteral("BANCO"), ok ? codigo : -1);
    q.Open();
    pnl_banco->setText(q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("NOME"))));
    boleto_ = ok ? LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, codigo) : BoletoArquivo{};
    cmdOK->setEnabled(boleto_.existe);
    if (!boleto_.existe) {
        Dialogs::Warning(QStringLiteral("ERRO: Parametros de Cobrança Inexistente !!!"));
        txtBanco->setFocus();
    }
}

bool TfrmCrediSIS::GerarMovimento()
{
    // The input mask checks only for digits, so 31/02/2024 can be typed; fromString rejects it
    // here, as it does a date left blank.
    const QDate dia = QDate::fromString(txtEmissao->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe a data do movimento financeiro !"));
        txtEmissao->setFocus();
        return false;
    }
    // Covers a run started before any bank code has been looked up.
    if (!boleto_.existe) {
        Dialogs::Warning(QStringLiteral("ERRO: Parametros de Cobrança Inexistente !!!"));
        txtBanco->setFocus();
        return false;
    }
    const QString caminho = QDir(Deployment::current().driveCRoot()).filePath(TCrediSIS::NomeArquivoMovimento(dia));
    // Shown before the writing starts, so the path is visible even when generation fails.
    sbArquivo->setText(QDir::toNativeSeparators(caminho));
    try {
        // The same day as both ends of the range selects that day alone. An empty result is not
        // refused: the file is still written and the count shows 0.
        const std::vector<ParcelaRemessa> parcelas =
            SelecionarParcelasRemessa(VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo, dia, dia);
        Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT RAZAO, CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.Open();
        const TCrediSIS::Empresa empresa{dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed(),
                                         dbvalue::toString(q.value(QStringLiteral("CNPJ"))).trimmed()};
        // The folder is made first, since opening a file for writing does not create missing
        // directories.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        RegistroFixo::ArquivoSaida arquivo(caminho, 400);
        TCrediSIS::EscreverMovimento(arquivo, ContaCooperativaCrediSIS(boleto_), boleto_, empresa, dia, parcelas);
        // Closed inside the try and before the count is shown, so an error raised while closing is
        // reported instead of a success.
        arquivo.fechar();
        pnl_boletos->setText(QStringLiteral("%1 BOLETO(S) EMITIDO ").arg(parcelas.size()));
    } catch (const RegistroFixo::CampoInvalido &e) {
        // A value that does not fit its field is something the user can correct in the data, hence
        // a warning; file and database failures below are shown as errors.
        Dialogs::Warning(QStringLiteral("O arquivo não foi gerado: %1").arg(e.motivo()));
        return false;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(QStringLiteral("O arquivo não foi gerado: %1").arg(e.motivo()));
        return false;
    } catch (const DbError &e) {
        Dialogs::Error(QStringLiteral("O arquivo não foi gerado: %1").arg(e.message()));
        return false;
    }
    Dialogs::Information(QStringLiteral("concluido !!!"));
    return true;
}
