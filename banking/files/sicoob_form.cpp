/*
 * Runs a two-tab screen: one tab picks open instalments and writes a SICOOB remittance, the other
 * lists a bank return and settles its paid titles. Remittance goes in order: CarregarCobranca
 * loads the setup, CarregarSelecao fills the selection from the dates, and Gerar writes it. Return
 * needs an account and a payment kind, then CarregarRetorno lists the file without settling and
 * ConfirmarBaixa reads it again and settles. Both tabs share boleto_, the setup loaded on the
 * first one, and the grids are views while the members hold the working data. A zero in conta_ or
 * especie_, or an empty arquivoListado_, means that step is still to be done.
 */
#include "sicoob_form.h"

#include "remittance_messages.h"
#include "sicoob_files.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"
#include "titles/settlement_common.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace
{

// Used both to show dates and to parse the typed ones, so it has to keep matching the input mask
// set in caixaData.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A width of 0 leaves the box free to stretch with its layout; another value caps it.
QLineEdit *caixa(QWidget *pai, const char *nome, const QString &texto = QString(), int largura = 0)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

// The mask keeps its slashes when nothing is typed, so the text of an untouched box is not empty
// but still fails to parse as a date. CarregarSelecao relies on that to reject it.
QLineEdit *caixaData(QWidget *pai, const char *nome)
{
    QLineEdit *e = caixa(pai, nome, QString(), 100);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Titles and widths pair up by position, and the title count fixes the number of columns. A title
// added without a width gets Qt's default width; a width without a title would address a column
// that does not exist.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos, const std::vector<int> &larguras)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    for (size_t i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(int(i), larguras[i]);
    return g;
}

QString valor(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

// Turns what was typed into a code, with 0 standing for no code: "12" gives 12, while an empty
// box, "12a" or a number too large for int gives 0. The loaders can therefore store the result
// without a separate validity flag.
int codigoDe(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Builds both pages and then connects the buttons. Each widget is created with its page as parent,
// so Qt's object tree destroys it with the form. Signals are connected last, when the widgets that
// the slots use already exist.
TfrmRemessa756::TfrmRemessa756(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmRemessa756"));
    setCaption(QStringLiteral("Remessa Banco SICOOB"));
    setNavigationKeys(true);

    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));

    // ---- remittance page
    auto *remessa = new QWidget(pgcPaginas);
    txtCodigo = caixa(remessa, "txtCodigo", QString(), 80);
    pnl_banco = painel(remessa, "pnl_banco");
    txtDTInicial = caixaData(remessa, "txtDTInicial");
    txtDTFinal = caixaData(remessa, "txtDTFinal");
    txtSequencia = caixa(remessa, "txtSequencia", QStringLiteral("1"), 80);
    // Display only: the number written to the file is the one GravarRemessa hands over, not this
    // text. A user changes it in the setup's own form, opened by cmdCadSequencia.
    txtSequencia->setReadOnly(true);
    cmdCadSequencia = BotaoForm(remessa, "cmdCadSequencia", QStringLiteral("..."));
    txtArquivo = caixa(remessa, "txtArquivo");
    txtArquivo->setReadOnly(true);
    chkCNAB240 = new QCheckBox(QStringLiteral("Arquivo CNAB 240"), remessa);
    chkCNAB240->setObjectName(QStringLiteral("chkCNAB240"));
    // The column order is repeated in the cell list of CarregarSelecao; change both together.
    dbgCobranca = grade(remessa, "dbgCobranca",
                        {QStringLiteral("Pedido"), QStringLiteral("Parcela"), QStringLiteral("Emissão"),
                         QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Vlr Recebido"),
                         QStringLiteral("Cliente"), QStringLiteral("Razão Social"), QStringLiteral("Cidade"),
                         QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("CEP"),
                         QStringLiteral("email")},
                        {60, 50, 75, 75, 80, 80, 60, 220, 120, 200, 120, 80, 180});
    // CarregarSelecao enables this button and CarregarCobranca disables it again, so changing the
    // setup forces the instalments to be selected anew.
    cmdGerar = BotaoForm(remessa, "cmdGerar", QStringLiteral("&Gerar"), false);
    cmdSair = BotaoForm(remessa, "cmdSair", QStringLiteral("&Finalizar"));

    auto *camposRemessa = new QGridLayout;
    camposRemessa->addWidget(new QLabel(QStringLiteral("Cobrança"), remessa), 0, 0);
    camposRemessa->addWidget(txtCodigo, 0, 1);
    camposRemessa->addWidget(pnl_banco, 0, 2, 1, 3);
    camposRemessa->addWidget(new QLabel(QStringLiteral("Data Financeiro"), remessa), 1, 0);
    camposRemessa->addWidget(txtDTInicial, 1, 1);
    camposRemessa->addWidget(new QLabel(QStringLiteral("Data Final"), remessa), 1, 2);
    camposRemessa->addWidget(txtDTFinal, 1, 3);
    camposRemessa->addWidget(new QLabel(QStringLiteral("Número Remessa"), remessa), 2, 0);
    camposRemessa->addWidget(txtSequencia, 2, 1);
    camposRemessa->addWidget(cmdCadSequencia, 2, 2);
    camposRemessa->addWidget(new QLabel(QStringLiteral("*Sequência no cadastro de boletos"), remessa), 2, 3, 1, 2);
    camposRemessa->addWidget(new QLabel(QStringLiteral("Arquivo"), remessa), 3, 0);
    camposRemessa->addWidget(txtArquivo, 3, 1, 1, 4);
    camposRemessa->setColumnStretch(4, 1);
    auto *botoesRemessa = new QHBoxLayout;
    botoesRemessa->addWidget(chkCNAB240);
    botoesRemessa->addStretch();
    botoesRemessa->addWidget(cmdGerar);
    botoesRemessa->addWidget(cmdSair);
    auto *layoutRemessa = new QVBoxLayout(remessa);
    layoutRemessa->addLayout(camposRemessa);
    layoutRemessa->addWidget(dbgCobranca, 1);
    layoutRemessa->addLayout(botoesRemessa);
    pgcPaginas->addTab(remessa, QStringLiteral("Remessa"));

    // ---- return page
    auto *retorno = new QWidget(pgcPaginas);
    // A Windows style default; caminhoRetorno maps whatever is in this box before the file is
    // looked up.
    txtArquivoRetorno = caixa(retorno, "txtArquivoRetorno", QStringLiteral("c:\\cobranca\\retorno.ret"));
    cmdCarregar = BotaoForm(retorno, "cmdCarregar", QStringLiteral("Carregar"));
    txtConta = caixa(retorno, "txtConta", QString(), 80);
    pnl_conta = painel(retorno, "pnl_conta");
    txtEspecie = caixa(retorno, "txtEspecie", QString(), 80);
    pnl_especie = painel(retorno, "pnl_especie");
    txtDataRecebimento = caixaData(retorno, "txtDataRecebimento");
    cmdConfirmar = BotaoForm(retorno, "cmdConfirmar", QStringLiteral("Confirmar"), false);
    // mostrarRetorno fills these 16 columns by position and also picks colours and alignment by
    // index, and AbrirBaixa reads column 0 back as a number. Moving a column means changing all
    // three places.
    Boleto = grade(retorno, "Boleto",
                   {QStringLiteral("Nosso Número"), QStringLiteral("Emissão"), QStringLiteral("Pedido"),
                    QStringLiteral("Cliente - Razão Social"), QStringLiteral("Parcela"), QStringLiteral("Valor"),
                    QStringLiteral("Vencimento"), QStringLiteral("Histórico"), QStringLiteral("Conta Débito"),
                    QStringLiteral("Conta Crédito"), QStringLiteral("Vlr Recebido"), QStringLiteral("Juros"),
                    QStringLiteral("Tarifa"), QStringLiteral("Descontos"), QStringLiteral("Vlr Líquido"),
                    QStringLiteral("Situação")},
                   {98, 68, 60, 220, 50, 72, 68, 200, 70, 70, 70, 70, 70, 70, 70, 500});
    lblResumo = new QLabel(retorno);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));

    auto *camposRetorno = new QGridLayout;
    camposRetorno->addWidget(new QLabel(QStringLiteral("Arquivo Retorno"), retorno), 0, 0);
    camposRetorno->addWidget(txtArquivoRetorno, 0, 1, 1, 3);
    camposRetorno->addWidget(cmdCarregar, 0, 4);
    camposRetorno->addWidget(new QLabel(QStringLiteral("Conta Corrente"), retorno), 1, 0);
    camposRetorno->addWidget(txtConta, 1, 1);
    camposRetorno->addWidget(pnl_conta, 1, 2, 1, 2);
    camposRetorno->addWidget(new QLabel(QStringLiteral("Espécie Recebimento"), retorno), 2, 0);
    camposRetorno->addWidget(txtEspecie, 2, 1);
    camposRetorno->addWidget(pnl_especie, 2, 2, 1, 2);
    camposRetorno->addWidget(new QLabel(QStringLiteral("Data Recebimento"), retorno), 3, 0);
    camposRetorno->addWidget(txtDataRecebimento, 3, 1);
    camposRetorno->addWidget(cmdConfirmar, 3, 4);
    camposRetorno->setColumnStretch(3, 1);
    auto *layoutRetorno = new QVBoxLayout(retorno);
    layoutRetorno->addLayout(camposRetorno);
    layoutRetorno->addWidget(Boleto, 1);
    layoutRetorno->addWidget(lblResumo);
    pgcPaginas->addTab(retorno, QStringLiteral("&Retorno"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcPaginas);
    resize(1000, 620);

    connect(cmdGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(cmdCadSequencia, &QPushButton::clicked, this, [this] {
        // Only a user flagged "S" may open the setup form from here, since the remittance number
        // is edited there.
        if (UsuarioSuper != QLatin1String("S")) {
            Dialogs::Warning(QStringLiteral("Acesso negado !"));
            return;
        }
        // With a setup loaded, CarregarCobranca then runs again to pick up a changed number. It
        // also drops the selection, so the dates have to be confirmed again before generating.
        AbrirFormulario(QStringLiteral("TCADBOLETO"));
        if (boleto_.existe)
            CarregarCobranca();
    });
    connect(cmdCarregar, &QPushButton::clicked, this, [this] { CarregarRetorno(); });
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { ConfirmarBaixa(); });
    connect(Boleto, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { AbrirBaixa(linha); });
}

// Starts with today in both dates. The path shown ends in remessa.txt as a placeholder until a
// setup is loaded and mostrarCobranca puts the number in the name.
void TfrmRemessa756::FormShow()
{
    const QString hoje = QDate::currentDate().toString(kFormatoData);
    txtDTInicial->setText(hoje);
    txtDTFinal->setText(hoje);
    txtArquivo->setText(QDir::toNativeSeparators(QDir(PastaRemessa()).filePath(QStringLiteral("remessa.txt"))));
    txtCodigo->setFocus();
    Form::FormShow();
}

// Handles the keys of each field before the base form sees them. Returning true ends the handling
// here; the fields' other keys, and Enter on a code that was found, go on to Form::FormKeyDown.
// When a code is not found the loader puts the focus back, and returning true keeps the base form
// from acting on the same Enter.
bool TfrmRemessa756::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The grids return false without calling the base form, so their keys are left to the table
    // itself. Enter on the return grid is the exception and does the same as a double click.
    if (foco == Boleto) {
        if (enter) {
            AbrirBaixa(Boleto->currentRow());
            return true;
        }
        return false;
    }
    if (foco == dbgCobranca)
        return false;
    if (e->key() == Qt::Key_F10) {
        // The global has to be set before the form is opened; 0 tells it that no setup is loaded.
        CobrancaSelecionada = boleto_.existe ? boleto_.codigo : 0;
        AbrirFormulario(QStringLiteral("TFrmPedidoBoleto"));
        return true;
    }
    // Shared by the three F1 searches. A chosen code goes through the same loader as a typed one,
    // so both get the same checks. Leaving the search without a choice keeps the field and what
    // was loaded, and the key still counts as handled.
    const auto pesquisar = [&](const char *classe, QLineEdit *caixa, void (TfrmRemessa756::*carregar)()) {
        const QString codigo = AbrirPesquisa(QString::fromLatin1(classe));
        activateWindow();
        if (!codigo.isEmpty()) {
            caixa->setText(codigo);
            (this->*carregar)();
        }
        return true;
    };
    if (foco == txtCodigo) {
        if (e->key() == Qt::Key_F1)
            return pesquisar("TPESQUISA_BOLETO", txtCodigo, &TfrmRemessa756::CarregarCobranca);
        if (enter) {
            CarregarCobranca();
            if (!boleto_.existe)
                return true;
        }
    } else if (foco == txtDTFinal && enter) {
        // Enter on the final date is what loads the selection; the screen has no separate button
        // for it.
        CarregarSelecao();
        return true;
    } else if (foco == txtConta) {
        if (e->key() == Qt::Key_F1)
            return pesquisar("TPESQUISA_CONTA_CORRENTE", txtConta, &TfrmRemessa756::CarregarConta);
        if (enter) {
            CarregarConta();
            if (!conta_)
                return true;
        }
    } else if (foco == txtEspecie) {
        if (e->key() == Qt::Key_F1)
            return pesquisar("TPESQUISA_ESPECIE", txtEspecie, &TfrmRemessa756::CarregarEspecie);
        if (enter) {
            CarregarEspecie();
            if (!especie_)
                return true;
        }
    }
    return Form::FormKeyDown(e);
}

// Loads the setup of the typed code for the current company. The old selection, its grid rows and
// the generate button are cleared before the result is judged, so instalments of one setup can
// never be written under another.
void TfrmRemessa756::CarregarCobranca()
{
    boleto_ = LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, codigoDe(txtCodigo));
    selecao_.clear();
    dbgCobranca->setRowCount(0);
    cmdGerar->setEnabled(false);
    if (!boleto_.existe || boleto_.banco != 756) {
        // Kept before boleto_ is reset, because the choice of message still needs to know whether
        // the setup was missing or belonged to another bank. The reset makes later tests of
        // boleto_.existe treat both cases as nothing loaded.
        const bool outroBanco = boleto_.existe;
        boleto_ = {};
        pnl_banco->setText(QStringLiteral("SEM CADASTRO"));
        txtSequencia->setText(QStringLiteral("1"));
        Dialogs::Warning(outroBanco ? QStringLiteral("A cobrança %1 não é do banco 756 - SICOOB !").arg(txtCodigo->text().trimmed())
                                    : QStringLiteral("Cobrança não cadastrada !"));
        txtCodigo->setFocus();
        return;
    }
    mostrarCobranca();
}

void TfrmRemessa756::mostrarCobranca()
{
    // A setup that has never been numbered holds 0 and is shown as 1; a stored 7 is shown as 7,
    // with remessa7.txt as the file.
    const int sequencia = std::max(1, boleto_.remessa);
    txtSequencia->setText(QString::number(sequencia));
    pnl_banco->setText(boleto_.descricao);
    // The name pattern repeats the one in GerarRemessaSicoob, which builds the real name. Change
    // one without the other and the screen shows a path that is not the file written.
    txtArquivo->setText(
        QDir::toNativeSeparators(QDir(PastaRemessa()).filePath(QStringLiteral("remessa%1.txt").arg(sequencia))));
}

// Fills selecao_ with the setup's instalments in the date range and mirrors it in the grid. It
// stops at the first problem, leaving the previous selection as it was.
void TfrmRemessa756::CarregarSelecao()
{
    if (!boleto_.existe) {
        Dialogs::Warning(QStringLiteral("Informe a cobrança (cadastro de boletos) da remessa !"));
        txtCodigo->setFocus();
        return;
    }
    const QDate inicio = QDate::fromString(txtDTInicial->text(), kFormatoData);
    const QDate fim = QDate::fromString(txtDTFinal->text(), kFormatoData);
    // Checks the initial date first and puts the focus on the first bad one. A well-shaped but
    // impossible date such as 31/02/2024 is refused too.
    for (auto [data, caixa] : {std::pair{inicio, txtDTInicial}, std::pair{fim, txtDTFinal}})
        if (!data.isValid()) {
            Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(caixa->text()));
            caixa->setFocus();
            return;
        }
    {
        // The inner block limits the wait notice to the query, so it is gone before the next call
        // may report instalments left out.
        AguardeProcessando aguarde;
        selecao_ = SelecionarParcelasRemessa(VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo, inicio, fim);
    }
    AvisarParcelasForaDaRemessa(EmpresaAtual, boleto_.codigo, inicio, fim);
    dbgCobranca->setRowCount(int(selecao_.size()));
    for (int i = 0; i < int(selecao_.size()); ++i) {
        const ParcelaRemessa &p = selecao_[size_t(i)];
        // Text for display only; Gerar passes selecao_ itself, so nothing is read back from the
        // grid.
        const QStringList celulas = {QString::number(p.pedido),
                                     p.parcelas,
                                     p.emissao.toString(kFormatoData),
                                     p.vencimento.toString(kFormatoData),
                                     valor(p.valor),
                                     valor(p.valorRecebido),
                                     QString::number(p.cliente),
                                     p.clienteNome,
                                     p.clienteCidade,
                                     p.clienteEndereco,
                                     p.clienteBairro,
                                     p.clienteCEP,
                                     p.clienteEmail};
        for (int c = 0; c < celulas.size(); ++c)
            dbgCobranca->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    cmdGerar->setEnabled(true);
}

// Writes the selection in the layout chosen by the check box and then reads the setup again. That
// read happens even when no file came out, so the number on screen is the one the database holds.
void TfrmRemessa756::Gerar()
{
    if (!boleto_.existe)
        return;
    // Read once, so the layout written and the message shown cannot differ.
    const bool cnab240 = chkCNAB240->isChecked();
    const auto r = GerarRemessaComAviso([&] {
        return GerarRemessaSicoob(VIVudorov->CONEXAO, EmpresaAtual, boleto_, selecao_,
                                  cnab240 ? LeiauteRemessa::Cnab240 : LeiauteRemessa::Cnab400, PastaRemessa(),
                                  QDate::currentDate(), QTime::currentTime());
    });
    if (r)
        Dialogs::Information(cnab240 ? QStringLiteral("CNAB 240 GERADO !") : QStringLiteral("CNAB 400 GERADO !"));
    // the setup's next number and file name; the selection stays
    boleto_ = LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo);
    mostrarCobranca();
}

void TfrmRemessa756::CarregarConta()
{
    const ContaMovimento c = LerContaMovimento(VIVudorov->CONEXAO, EmpresaAtual, codigoDe(txtConta));
    // Assigned before the early return, so a failed lookup also forgets an account accepted
    // earlier and CarregarRetorno will ask for one again.
    conta_ = c.existe ? codigoDe(txtConta) : 0;
    if (!c.existe) {
        pnl_conta->setText(QStringLiteral("SEM CADASTRO"));
        txtConta->setFocus();
        return;
    }
    pnl_conta->setText(c.descricao);
    txtDataRecebimento->setText(QDate::currentDate().toString(kFormatoData));
}

// Works like CarregarConta, except that the payment kind is looked up without a company. A code
// that is not found sets especie_ to 0 and so blocks the return.
void TfrmRemessa756::CarregarEspecie()
{
    const EspecieBaixa e = LerEspecieBaixa(VIVudorov->CONEXAO, codigoDe(txtEspecie));
    especie_ = e.existe ? codigoDe(txtEspecie) : 0;
    pnl_especie->setText(e.existe ? e.descricao : QStringLiteral("SEM CADASTRO"));
    if (!e.existe)
        txtEspecie->setFocus();
}

QString TfrmRemessa756::caminhoRetorno() const
{
    return Deployment::current().mapTypedPath(txtArquivoRetorno->text().trimmed());
}

// Lists the return as a trial run: the same processing as the settlement, but with the settle flag
// false. It needs the account and the payment kind first, because they are the destination passed
// along.
void TfrmRemessa756::CarregarRetorno()
{
    // Withdrawn before any check, so each early exit and each exception leaves nothing to confirm
    // from an earlier listing.
    cmdConfirmar->setEnabled(false);
    arquivoListado_.clear();
    if (!conta_) {
        Dialogs::Warning(QStringLiteral("Informe a conta corrente !"));
        txtConta->setFocus();
        return;
    }
    if (!especie_) {
        Dialogs::Warning(QStringLiteral("Informe a espécie financeira !"));
        txtEspecie->setFocus();
        return;
    }
    const QString caminho = caminhoRetorno();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        Dialogs::Warning(QStringLiteral("Arquivo de Cobrança Não Localizado !!!"));
        return;
    }
    try {
        AguardeProcessando aguarde;
        const ResultadoRetorno r = ProcessarRetornoSicoob(VIVudorov->CONEXAO, boleto_, caminho, {conta_, especie_}, false);
        mostrarRetorno(r);
        // Stored only after the file was read and shown. It holds the mapped path, so editing the
        // box afterwards does not change which file ConfirmarBaixa settles.
        arquivoListado_ = caminho;
        // A file can list titles and still leave the button off, for instance when none of its
        // rows is in the Listado state.
        cmdConfirmar->setEnabled(r.quantos(SituacaoRetorno::Listado) > 0);
    } catch (const ArquivoBancoRecusado &e) {
        Dialogs::Warning(e.mensagem());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
}

// Settles the listed file after a confirmation. The file is read and checked again from disk
// rather than taken from the grid. If an exception ends the run, the path and the button stay as
// they are and the user can try again.
void TfrmRemessa756::ConfirmarBaixa()
{
    if (arquivoListado_.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Carregue o arquivo de retorno !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a baixa dos títulos pagos do arquivo ?")))
        return;
    JanelaProgresso espera(QStringLiteral("frmEspera"), QStringLiteral("Aguarde..."), QStringLiteral("lblLinha1"),
                           QStringLiteral("lblLinha2"), this);
    espera.lblLinha1->setText(QStringLiteral("Baixando os títulos do retorno..."));
    espera.show();
    try {
        const ResultadoRetorno r = ProcessarRetornoSicoob(
            VIVudorov->CONEXAO, boleto_, arquivoListado_, {conta_, especie_}, true, [&](int feitos, int total) {
                // Redraws on each hundredth title and on the last: with 250 titles the window
                // changes at 100, 200 and 250. Cancellation is still polled on every call, and
                // returning false asks the settlement to stop.
                if (feitos % 100 == 0 || feitos == total) {
                    espera.lblLinha2->setText(QStringLiteral("%1 de %2 títulos").arg(feitos).arg(total));
                    espera.Avancar(feitos, total);
                }
                return !espera.Cancelado();
            });
        // Each of the three outcomes ends the progress window before it opens a message.
        espera.Terminar();
        mostrarRetorno(r);
        // Forgets the file even after an interrupted run, so going on requires listing it again,
        // which shows the titles in their current state.
        arquivoListado_.clear();
        cmdConfirmar->setEnabled(false);
        Dialogs::Information((r.cancelado ? QStringLiteral("Baixa interrompida: ") : QString()) + r.resumo());
    } catch (const ArquivoBancoRecusado &e) {
        espera.Terminar();
        Dialogs::Warning(e.mensagem());
    } catch (const DbError &e) {
        espera.Terminar();
        Dialogs::Error(e.message());
    }
}

// Fills the return grid for both the trial listing and the settlement, so a row goes from pending
// to received when the second result replaces the first.
void TfrmRemessa756::mostrarRetorno(const ResultadoRetorno &r)
{
    static const QColor prata(192, 192, 192), creme(255, 233, 210), azul(204, 255, 255);
    Boleto->setRowCount(int(r.titulos.size())); // the grid grows with the file
    for (int i = 0; i < int(r.titulos.size()); ++i) {
        const TituloProcessado &t = r.titulos[size_t(i)];
        QString situacao;
        switch (t.situacao) {
        case SituacaoRetorno::Listado:
            situacao = QStringLiteral("Pendente...");
            break;
        case SituacaoRetorno::Baixado:
            situacao = QStringLiteral("Recebido !!! ") + t.mensagem;
            break;
        // Other states have no fixed text of their own; the message that came with the title is
        // the explanation shown.
        default:
            situacao = t.mensagem;
        }
        // A title without a matching invoice still gets a row, with the bank's amounts but with
        // blank dates, order, value and accounts instead of zeros.
        const bool achada = t.fatura != 0;
        // The order here is the column order of the grid. The net in column 14 is paid plus
        // interest less discounts and fee: 100.00 + 2.00 - 5.00 - 1.50 shows 95.50.
        const QStringList celulas = {
            t.titulo.chave,
            achada ? t.emissao.toString(kFormatoData) : QString(),
            achada ? QString::number(t.pedido) : QString(),
            t.razao,
            t.parcela,
            achada ? valor(t.valor) : QString(),
            achada ? t.vencimento.toString(kFormatoData) : QString(),
            t.historico,
            achada ? QString::number(t.contaDebito) : QString(),
            achada ? QString::number(t.contaCredito) : QString(),
            PadL(valor(t.titulo.valorPago), 12),
            PadL(valor(t.titulo.juros), 12),
            PadL(valor(t.titulo.tarifa), 12),
            PadL(valor(t.titulo.descontos), 12),
            // the net the bank credits, as every return page shows it
            PadL(valor(t.titulo.valorPago + t.titulo.juros - t.titulo.descontos - t.titulo.tarifa), 12),
            situacao,
        };
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setBackground(c == 0 ? prata : (c == 2 || c == 6) ? creme : (c == 3 || c == 5 || c == 15) ? azul : QColor(Qt::white));
            // Right-aligned are the order (2), the value (5), and the accounts and amounts from 8
            // to 14.
            const bool direita = c == 2 || c == 5 || (c >= 8 && c <= 14);
            item->setTextAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // The table takes ownership and deletes the item it replaces, so the grid can be
            // refilled without clearing it first.
            Boleto->setItem(i, c, item);
        }
    }
    // Just the first line of the summary fits the label; ConfirmarBaixa shows the whole text in
    // its message.
    lblResumo->setText(r.resumo().section(QLatin1Char('\n'), 0, 0));
}

// Opens the receivable settlement form for the number in column 0 of the row. The row can be -1
// when Enter is pressed with no current row, hence the range test.
void TfrmRemessa756::AbrirBaixa(int linha)
{
    if (linha < 0 || linha >= Boleto->rowCount() || !Boleto->item(linha, 0))
        return;
    bool ok = false;
    const int fatura = Boleto->item(linha, 0)->text().trimmed().toInt(&ok);
    // "000123" opens 123, while a key with letters, one too large for int, or zero is ignored
    // silently.
    if (!ok || !fatura)
        return;
    // The form is opened by name without arguments, so the invoice travels in this global and must
    // be set first.
    FaturaReceber = fatura;
    AbrirFormulario(QStringLiteral("TBAIXA_RECEBER"));
}

// Ties the class name to a factory that builds a new form on each call. It has to run before
// anything tries to open the form by that name.
[[gnu::cold]] void RegistrarRemessaSicoob()
{
    FormRegistry::registrar(QStringLiteral("TfrmRemessa756"), [] { return new TfrmRemessa756; });
}
