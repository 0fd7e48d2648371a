/*
 * Builds a two-tab form for exchanging slip files with a bank. On the sending tab a slip setup
 * code loads boleto_, a date range loads parcelas_, and GerarRemessa writes those instalments to a
 * numbered file. On the return tab ProcessarRetorno reads a file, checks it against boleto_, has
 * PaginaRetorno match or settle the titles, and fills the grid and totals. The account and receipt
 * type loaded on the return page go into each settlement run. A listing has to succeed before the
 * settling checkbox opens, and a settling run hides the process button.
 */
#include "bank_file_form.h"

#include "banking/files/credisis_statement.h"
#include "banking/files/remittance_messages.h"
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/report_page.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"
#include "core/utils/fixed_record.h"
#include "receivables/settlement_rules.h" // TotalRecebido

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Grid cells use this mask, while the status bar totals use the wider one below.
const QString kMascaraValor = QStringLiteral("###,##0.00");
const QString kMascaraTotal = QStringLiteral("#,###,##0.00");

// The object name is set on each field created here, so the field can be found by name. A width of
// 0 leaves the field free to stretch with its layout.
QLineEdit *campo(QWidget *pai, const char *nome, const QString &texto = {}, int largura = 0)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}
// The mask requires eight digits. While some are missing, text() does not parse as dd/MM/yyyy, so
// the date readers below return an invalid QDate, which callers must test.
QLineEdit *campoData(QWidget *pai, const char *nome)
{
    QLineEdit *e = campo(pai, nome, {}, 100);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}
QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(250);
    return l;
}
QString valorTexto(const Decimal &v) { return FormatFloat(kMascaraValor, v); }
// An invalid date becomes an empty cell instead of a misleading value.
QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// the return grid's columns: title, width
struct Coluna {
    const char *titulo;
    int largura;
};
// The position in this table is the column number. The texts in addBoleto, fundoColuna and
// colunaADireita all go by that number, so moving a column means changing all four together.
constexpr Coluna kColunasRetorno[16] = {
    {"Nosso Número", 98}, {"Emissão", 68},      {"Pedido", 60},      {"Cliente - Razão Social", 220},
    {"Parcela", 50},      {"Valor", 72},        {"Vencimento", 68},  {"Histórico", 200},
    {"Conta Débito", 70}, {"Conta Crédito", 70}, {"Vlr Recebido", 70}, {"Juros", 70},
    {"Tarifa", 70},       {"Descontos", 70},    {"Vlr Líquido", 70}, {"Situação", 500},
};
// the tints of the return grid's columns
QColor fundoColuna(int coluna)
{
    // Pedido and Vencimento (2 and 6) share one tint, and the client name, Valor and Situação (3,
    // 5 and 15) share another. Columns without a case stay white.
    switch (coluna) {
    case 0:
        return QColor(Qt::lightGray);
    case 2:
    case 6:
        return QColor(0xFF, 0xE9, 0xD2);
    case 3:
    case 5:
    case 15:
        return QColor(0xCC, 0xFF, 0xFF);
    default:
        return QColor(Qt::white);
    }
}
// Right-aligned are the order number, the value, and everything from Conta Débito (8) to Vlr
// Líquido (14).
bool colunaADireita(int coluna) { return coluna == 2 || coluna == 5 || (coluna >= 8 && coluna <= 14); }

struct ColunaParcela {
    const char *titulo;
    int largura;
};
// The order must match the texts array in mostrarParcelas, which fills the cells by position. That
// method also right-aligns columns 4 and 5 by number.
constexpr ColunaParcela kColunasCobranca[] = {
    {"Pedido", 60},         {"Parcela", 55},  {"Emissão", 75}, {"Vencimento", 75}, {"Valor", 80},
    {"Vlr Recebido", 80},   {"Cliente", 55},  {"Razão Social", 220}, {"Cidade", 120}, {"Endereço", 200},
    {"Bairro", 120},        {"CEP", 75},      {"email", 200},
};
} // namespace

// Joins up to three parts: what the file says of the title, a note if it had already been
// received, and the outcome of this run. A payment settled under number 57 reads "LIQUIDADO -
// BAIXA 57".
QString TextoSituacao(const TituloProcessado &t)
{
    // A title that is not a payment shows its occurrence code and description joined by a dash.
    QString s = t.titulo.pagamento ? QStringLiteral("LIQUIDADO")
                                   : (t.titulo.ocorrencia + QStringLiteral("-") + t.titulo.descricaoOcorrencia).trimmed();
    // This note is independent of the outcome below, so a title can carry both it and a refusal
    // message.
    if (t.jaRecebido)
        s += QStringLiteral(" - já foi baixado !!!");
    switch (t.situacao) {
    case SituacaoRetorno::Baixado:
        s += QStringLiteral(" - BAIXA %1").arg(t.baixa);
        break;
    case SituacaoRetorno::Recusado:
        s += QStringLiteral(" - RECUSADO: ") + t.mensagem;
        break;
    // A title that was only listed gets no outcome suffix.
    default:
        break;
    }
    return s;
}

// Builds both tabs and wires the buttons. A banco of 0 accepts setups of any bank, while another
// value makes CarregarCobranca reject setups of other banks. The file path shown at first is a
// placeholder until a setup is loaded.
FormularioArquivoBanco::FormularioArquivoBanco(const QString &nome, const QString &titulo, int banco,
                                               const QString &textoGerar, const QString &retornoPadrao,
                                               QWidget *parent)
    : Form(parent), banco_(banco)
{
    setObjectName(nome);
    setCaption(titulo);
    setNavigationKeys(true);

    Page = new QTabWidget(this);
    Page->setObjectName(QStringLiteral("Page"));

    // ---- Envio
    TAB_REMESSA = new QWidget;
    TAB_REMESSA->setObjectName(QStringLiteral("TAB_REMESSA"));
    txtCodigo = campo(TAB_REMESSA, "txtCodigo", {}, 80);
    pnl_banco = painel(TAB_REMESSA, "pnl_banco");
    txtDTInicial = campoData(TAB_REMESSA, "txtDTInicial");
    txtDTFinal = campoData(TAB_REMESSA, "txtDTFinal");
    txtSequencia = campo(TAB_REMESSA, "txtSequencia", QStringLiteral("1"), 80);
    // Read-only because CarregarCobranca fills the number from the setup. The button beside it
    // opens the setup form, where the sequence is kept.
    txtSequencia->setReadOnly(true);
    cmdCadSequencia = BotaoForm(TAB_REMESSA, "cmdCadSequencia", QStringLiteral("..."));
    cmdCadSequencia->setMaximumWidth(30);
    txtArquivo = campo(TAB_REMESSA, "txtArquivo", QStringLiteral("c:\\remessa\\remessa.txt"));
    // Read-only because the path is derived from PastaRemessa and the sequence. Typing here would
    // not change where GravarRemessa writes.
    txtArquivo->setReadOnly(true);
    dbgCobranca = new QTableWidget(0, int(std::size(kColunasCobranca)), TAB_REMESSA);
    dbgCobranca->setObjectName(QStringLiteral("dbgCobranca"));
    {
        QStringList titulos;
        for (const ColunaParcela &c : kColunasCobranca)
            titulos << QString::fromUtf8(c.titulo);
        dbgCobranca->setHorizontalHeaderLabels(titulos);
        for (int i = 0; i < int(std::size(kColunasCobranca)); ++i)
            dbgCobranca->setColumnWidth(i, kColunasCobranca[i].largura);
    }
    dbgCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCobranca->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCobranca->verticalHeader()->hide();
    cmdOK = BotaoForm(TAB_REMESSA, "cmdOK", textoGerar, false);
    cmdFinalizarEnvio = BotaoForm(TAB_REMESSA, "cmdFinalizarEnvio", QStringLiteral("Finalizar"));

    auto *gEnvio = new QGridLayout;
    gEnvio->addWidget(new QLabel(QStringLiteral("Cobrança"), TAB_REMESSA), 0, 0);
    gEnvio->addWidget(txtCodigo, 0, 1);
    gEnvio->addWidget(pnl_banco, 0, 2, 1, 3);
    gEnvio->addWidget(new QLabel(QStringLiteral("Data Financeiro"), TAB_REMESSA), 1, 0);
    gEnvio->addWidget(txtDTInicial, 1, 1);
    gEnvio->addWidget(new QLabel(QStringLiteral("Data Final"), TAB_REMESSA), 1, 2);
    gEnvio->addWidget(txtDTFinal, 1, 3);
    gEnvio->addWidget(new QLabel(QStringLiteral("Número Remessa"), TAB_REMESSA), 2, 0);
    gEnvio->addWidget(txtSequencia, 2, 1);
    gEnvio->addWidget(cmdCadSequencia, 2, 2);
    gEnvio->addWidget(new QLabel(QStringLiteral("*Sequência no cadastro de boletos"), TAB_REMESSA), 2, 3);
    gEnvio->addWidget(new QLabel(QStringLiteral("Arquivo"), TAB_REMESSA), 3, 0);
    gEnvio->addWidget(txtArquivo, 3, 1, 1, 4);
    gEnvio->setColumnStretch(4, 1);
    auto *bEnvio = new QHBoxLayout;
    bEnvio->addStretch();
    bEnvio->addWidget(cmdOK);
    bEnvio->addWidget(cmdFinalizarEnvio);
    auto *lEnvio = new QVBoxLayout(TAB_REMESSA);
    lEnvio->addLayout(gEnvio);
    lEnvio->addWidget(dbgCobranca, 1);
    lEnvio->addLayout(bEnvio);
    Page->addTab(TAB_REMESSA, QStringLiteral("Envio"));

    // ---- Retorno
    TAB_RETORNO = new PaginaRetorno("txtRetorno", "txtDataBaixa", retornoPadrao, this);
    TAB_RETORNO->setObjectName(QStringLiteral("TAB_RETORNO"));
    // These members are second pointers to the page's own widgets, so the form can use them
    // directly. They are not copies: enabling chkBaixar here changes the checkbox on the page.
    txtConta = TAB_RETORNO->txtConta;
    pnl_conta = TAB_RETORNO->pnl_conta;
    txtRetorno = TAB_RETORNO->txtArquivo;
    cmdAnexo = TAB_RETORNO->cmdAnexo;
    txtDataBaixa = TAB_RETORNO->txtData;
    txtEspecie = TAB_RETORNO->txtEspecie;
    pnl_especie = TAB_RETORNO->pnl_especie;
    chkBaixar = TAB_RETORNO->chkBaixar;
    chkBaixar->setEnabled(false); // a listing first
    cmdExtrato = TAB_RETORNO->cmdExtrato;
    Boleto = TAB_RETORNO->Boleto;
    mCritica = TAB_RETORNO->mCritica;
    pnl_msg = TAB_RETORNO->pnl_msg;
    cmdProcessar = TAB_RETORNO->cmdProcessar;
    sb = TAB_RETORNO->sb;
    for (int i = 0; i < 11; ++i)
        sbPainel[i] = TAB_RETORNO->sbPainel[i];
    Page->addTab(TAB_RETORNO, QStringLiteral("Retorno"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Page, 1);
    // Adding the status bar to this layout reparents it from the return page to the form, so it
    // stays visible under both tabs.
    layout->addWidget(sb);
    resize(1100, 650);

    // Only a user whose UsuarioSuper is "S" may open the setup form from here. Anyone else gets
    // the warning and nothing opens.
    connect(cmdCadSequencia, &QPushButton::clicked, this, [] {
        if (UsuarioSuper != QLatin1String("S")) {
            Dialogs::Warning(QStringLiteral("Acesso negado !"));
            return;
        }
        AbrirFormulario(QStringLiteral("TCADBOLETO"));
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { GerarRemessa(); });
    connect(cmdFinalizarEnvio, &QPushButton::clicked, this, [this] { Close(); });
    // The checkbox starts unchecked and disabled, so the first successful run is necessarily a
    // listing. A run that returns false leaves the checkbox as it was.
    connect(cmdProcessar, &QPushButton::clicked, this, [this] {
        if (ProcessarRetorno())
            chkBaixar->setEnabled(true);
    });
    connect(cmdExtrato, &QPushButton::clicked, this, [this] { Extrato(); });
}

// Both ends of the range start as today, and the return page forgets its loaded account. The
// fields are ready before the base class does its own part of the showing.
void FormularioArquivoBanco::FormShow()
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    txtDTInicial->setText(hoje);
    txtDTFinal->setText(hoje);
    TAB_RETORNO->Iniciar();
    txtCodigo->setFocus();
    Form::FormShow();
}

// F1 opens the search that belongs to the focused code field, and Enter loads what the field
// names. Keys not finished here go on to the base class, so returning true also suppresses its
// handling of the key.
bool FormularioArquivoBanco::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (foco == dbgCobranca || foco == Boleto)
        return false; // the grids keep their keys
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F1) {
        if (foco == txtCodigo) {
            // Cleared first so that a code left from an earlier search is not taken as a choice
            // when the user closes the search without picking one.
            CobrancaSelecionada = 0;
            AbrirPesquisa(QStringLiteral("TPESQUISA_BOLETO"));
            activateWindow();
            if (CobrancaSelecionada > 0) {
                txtCodigo->setText(QString::number(CobrancaSelecionada));
                CarregarCobranca();
            }
            return true;
        }
        // Passing true makes the page load the chosen account or receipt type at once, without
        // waiting for Enter.
        if (TAB_RETORNO->TeclaF1(foco, true))
            return true;
    }
    if (enter) {
        if (foco == txtCodigo) {
            CarregarCobranca();
            if (!boleto_.existe)
                return true; // the focus stays for another code
        } else if (foco == txtDTFinal) {
            // Confirming the final date is what lists the instalments. After it, the key still
            // goes to the base class.
            CarregarParcelas();
        } else if (TAB_RETORNO->TeclaEnter(foco)) {
            // The page asks to keep the focus when no account is loaded, so the base class must
            // not see this Enter.
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// Returns an invalid date for empty, partial or impossible input such as 31/02/2024.
QDate FormularioArquivoBanco::data(QLineEdit *campo) const
{
    return QDate::fromString(campo->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- remittance

void FormularioArquivoBanco::CarregarCobranca()
{
    // A code that is not a number yields an empty setup and so takes the same path as a code that
    // is not found. Instalments of the previous setup are dropped and cmdOK is disabled before any
    // check, so no exit leaves old rows ready to be sent under a new code.
    bool ok = false;
    const int codigo = txtCodigo->text().trimmed().toInt(&ok);
    boleto_ = ok ? LerBoletoArquivo(VIVudorov->CONEXAO, EmpresaAtual, codigo) : BoletoArquivo{};
    parcelas_.clear();
    mostrarParcelas();
    cmdOK->setEnabled(false);
    if (!boleto_.existe) {
        pnl_banco->clear();
        txtSequencia->clear();
        Dialogs::Warning(QStringLiteral("Cobrança não encontrada !!!"));
        txtCodigo->setFocus();
        return;
    }
    if (banco_ && boleto_.banco != banco_) {
        // The bank number is kept for the message because the next line empties boleto_. Emptying
        // it makes later steps, which test boleto_.existe, treat the setup as not loaded. Numbers
        // are padded to three digits, so 1 shows as 001.
        const int outro = boleto_.banco;
        boleto_ = BoletoArquivo{};
        pnl_banco->clear();
        txtSequencia->clear();
        Dialogs::Warning(QStringLiteral("Atenção: a cobrança %1 é do banco %2, não do banco %3 !")
                             .arg(codigo)
                             .arg(outro, 3, 10, QLatin1Char('0'))
                             .arg(banco_, 3, 10, QLatin1Char('0')));
        txtCodigo->setFocus();
        return;
    }
    // a remittance that stopped before its file took its name finishes now
    try {
        // The naming function is handed over so the interrupted file gets the same name a normal
        // run would give it. A failure is only shown, and loading goes on with the setup already
        // read.
        ConcluirRemessaInterrompida(VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo, PastaRemessa(),
                                    [this](int n) { return nomeArquivoRemessa(n); });
    } catch (const ArquivoBancoRecusado &e) {
        Dialogs::Warning(e.mensagem());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
    // A setup that has sent nothing may hold 0, which is raised to 1. A stored 7 stays 7 and gives
    // remessa7.txt under the default naming.
    const int sequencia = std::max(boleto_.remessa, 1);
    txtSequencia->setText(QString::number(sequencia));
    pnl_banco->setText(boleto_.descricao);
    txtArquivo->setText(QDir(PastaRemessa()).filePath(nomeArquivoRemessa(sequencia)));
}

QString FormularioArquivoBanco::nomeArquivoRemessa(int sequencia) const
{
    // The path shown on the form and the file written by GravarRemessa both take their name from
    // here, so the two agree for the same sequence. Sequence 12 gives remessa12.txt.
    return QStringLiteral("remessa%1.txt").arg(sequencia);
}

void FormularioArquivoBanco::CarregarParcelas()
{
    // Lists the instalments of the loaded setup between the two dates. With an invalid date it
    // leaves the current list untouched and puts the focus on the first wrong field.
    const QDate inicio = data(txtDTInicial), fim = data(txtDTFinal);
    if (!inicio.isValid() || !fim.isValid()) {
        Dialogs::Warning(QStringLiteral("Atenção: Data inválida !"));
        (inicio.isValid() ? txtDTFinal : txtDTInicial)->setFocus();
        return;
    }
    // Without a loaded setup the list becomes empty instead of querying with a meaningless code.
    parcelas_ = boleto_.existe ? SelecionarParcelasRemessa(VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo, inicio, fim)
                               : std::vector<ParcelaRemessa>{};
    mostrarParcelas();
    if (boleto_.existe)
        AvisarParcelasForaDaRemessa(EmpresaAtual, boleto_.codigo, inicio, fim);
    // The button opens even for an empty list, because GerarRemessa makes its own check before
    // writing.
    cmdOK->setEnabled(true);
}

void FormularioArquivoBanco::mostrarParcelas()
{
    // Setting the row count first drops rows left from a longer list. The remaining cells are
    // replaced, and the table takes ownership of each new item.
    dbgCobranca->setRowCount(int(parcelas_.size()));
    for (int i = 0; i < int(parcelas_.size()); ++i) {
        const ParcelaRemessa &p = parcelas_[i];
        // One text per entry of kColunasCobranca, in the same order.
        const QString textos[] = {QString::number(p.pedido), p.parcelas, dataTexto(p.emissao), dataTexto(p.vencimento),
                                  valorTexto(p.valor), valorTexto(p.valorRecebido), QString::number(p.cliente),
                                  p.clienteNome, p.clienteCidade, p.clienteEndereco, p.clienteBairro, p.clienteCEP,
                                  p.clienteEmail};
        for (int c = 0; c < int(std::size(textos)); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 4 || c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgCobranca->setItem(i, c, item);
        }
    }
}

void FormularioArquivoBanco::GerarRemessa()
{
    // The order of the tests matters: front() may only be called once the list is known not to be
    // empty. The assignor code is checked on the first instalment alone.
    if (!boleto_.existe || parcelas_.empty() || parcelas_.front().cedente.trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do convênio / código escritural !"));
        return;
    }
    GerarRemessaComAviso([&] {
        // The sequence reaches both the naming and the writing function as an argument from
        // GravarRemessa, so the number used is not read back from txtSequencia. comprimentoRemessa
        // supplies the length passed along for the file.
        return GravarRemessa(
            VIVudorov->CONEXAO, EmpresaAtual, boleto_.codigo, PastaRemessa(),
            [this](int sequencia) { return nomeArquivoRemessa(sequencia); }, comprimentoRemessa(),
            [&](RegistroFixo::ArquivoSaida &arquivo, int sequencia) {
                escreverRemessa(arquivo, boleto_, sequencia, parcelas_);
            },
            parcelas_);
    });
    // the number and the file name of the next remittance
    const std::vector<ParcelaRemessa> listadas = parcelas_;
    // This reload clears parcelas_ and disables cmdOK. The copy taken above brings the same list
    // back to the screen, and the button is enabled again for a repeat.
    CarregarCobranca();
    parcelas_ = listadas;
    mostrarParcelas();
    cmdOK->setEnabled(true);
}

// ---------------------------------------------------------------- return page

PaginaRetorno::PaginaRetorno(const char *nomeArquivo, const char *nomeData, const QString &arquivoPadrao,
                             QWidget *parent)
    : QWidget(parent)
{
    // The object names of the file and date fields come from the caller, so each hosting form can
    // keep its own names for them. The other widgets have fixed names.
    txtConta = campo(this, "txtConta", {}, 80);
    pnl_conta = painel(this, "pnl_conta");
    txtArquivo = campo(this, nomeArquivo, arquivoPadrao);
    cmdAnexo = BotaoForm(this, "cmdAnexo", QStringLiteral("..."));
    cmdAnexo->setMaximumWidth(30);
    txtData = campoData(this, nomeData);
    txtEspecie = campo(this, "txtEspecie", {}, 80);
    pnl_especie = painel(this, "pnl_especie");
    chkBaixar = new QCheckBox(QStringLiteral("Baixar Boletos"), this);
    chkBaixar->setObjectName(QStringLiteral("chkBaixar"));
    cmdExtrato = BotaoForm(this, "cmdExtrato", QStringLiteral("Extrato do Dia"));
    Boleto = new QTableWidget(0, 16, this);
    Boleto->setObjectName(QStringLiteral("Boleto"));
    {
        QStringList titulos;
        for (const Coluna &c : kColunasRetorno)
            titulos << QString::fromUtf8(c.titulo);
        Boleto->setHorizontalHeaderLabels(titulos);
        for (int i = 0; i < 16; ++i)
            Boleto->setColumnWidth(i, kColunasRetorno[i].largura);
    }
    Boleto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Boleto->setSelectionBehavior(QAbstractItemView::SelectRows);
    Boleto->verticalHeader()->setDefaultSectionSize(19);
    Boleto->verticalHeader()->hide();
    mCritica = new QPlainTextEdit(this);
    mCritica->setObjectName(QStringLiteral("mCritica"));
    mCritica->setReadOnly(true);
    mCritica->setMaximumHeight(110);
    pnl_msg = painel(this, "pnl_msg");
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("Processar"), false);

    campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Conta Corrente"), this), 0, 0);
    campos->addWidget(txtConta, 0, 1);
    campos->addWidget(pnl_conta, 0, 2, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Arquivo Retorno"), this), 1, 0);
    campos->addWidget(txtArquivo, 1, 1, 1, 2);
    campos->addWidget(cmdAnexo, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Data Baixa"), this), 2, 0);
    campos->addWidget(txtData, 2, 1);
    campos->addWidget(new QLabel(QStringLiteral("Espécie Recebimento"), this), 3, 0);
    campos->addWidget(txtEspecie, 3, 1);
    campos->addWidget(pnl_especie, 3, 2, 1, 2);
    campos->setColumnStretch(2, 1);
    comandos = new QHBoxLayout;
    comandos->addWidget(chkBaixar);
    comandos->addWidget(cmdExtrato);
    comandos->addStretch();
    comandos->addWidget(pnl_msg, 1);
    comandos->addWidget(cmdProcessar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(comandos);
    l->addWidget(Boleto, 1);
    l->addWidget(new QLabel(QStringLiteral("Validação"), this));
    l->addWidget(mCritica);

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    const int larguras[11] = {70, 90, 70, 90, 70, 90, 70, 90, 70, 90, 50};
    // Captions sit at even positions, and the odd positions 1 to 9 are blank until MostrarTotais
    // writes the values. The last panel has no caption. This array, the widths and sbPainel must
    // keep the same 11 positions.
    const char *rotulos[11] = {"Boletos", "", "Total", "", "Juros", "", "Descontos", "", "Tarifa", "", ""};
    for (int i = 0; i < 11; ++i) {
        sbPainel[i] = new QLabel(QString::fromLatin1(rotulos[i]), sb);
        sbPainel[i]->setObjectName(QStringLiteral("sbPainel%1").arg(i));
        sbPainel[i]->setMinimumWidth(larguras[i]);
        sb->addWidget(sbPainel[i]);
    }

    connect(cmdAnexo, &QPushButton::clicked, this, [this] {
        // RetornoPesquisa is shared with the file explorer form, so it is emptied first. If it is
        // still empty afterwards nothing was chosen, and the path already in the field stays.
        RetornoPesquisa.clear();
        AbrirFormulario(QStringLiteral("TFileExplorer"));
        if (!RetornoPesquisa.isEmpty())
            txtArquivo->setText(RetornoPesquisa);
    });
}

// A conta_ of 0 means that no account is loaded. TeclaEnter, CarregarEspecie and ExtratoDoDia all
// rely on that meaning.
void PaginaRetorno::Iniciar()
{
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    conta_ = 0;
    planoConta_ = 0;
}

QDate PaginaRetorno::dataBaixa() const
{
    return QDate::fromString(txtData->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Returns true whenever the key belonged to one of the two code fields, even if the search was
// closed without a choice. With carregar false the code is only written into the field and the
// caller has to load it.
bool PaginaRetorno::TeclaF1(QWidget *foco, bool carregar)
{
    if (foco != txtConta && foco != txtEspecie)
        return false;
    const QString codigo = AbrirPesquisa(foco == txtConta ? QStringLiteral("TPESQUISA_CONTA_CORRENTE")
                                                          : QStringLiteral("TPESQUISA_ESPECIE"));
    window()->activateWindow();
    if (!codigo.isEmpty()) {
        // The cast holds because the test at the top lets through only txtConta and txtEspecie,
        // which are both line edits.
        static_cast<QLineEdit *>(foco)->setText(codigo);
        if (carregar)
            foco == txtConta ? CarregarConta() : CarregarEspecie();
    }
    return true;
}

// A true result means the focus should stay, which happens only on the account field while no
// account is loaded. An unknown receipt type does not hold the focus.
bool PaginaRetorno::TeclaEnter(QWidget *foco)
{
    if (foco == txtConta) {
        CarregarConta();
        return !conta_;
    }
    if (foco == txtEspecie)
        CarregarEspecie();
    return false;
}

void PaginaRetorno::CarregarConta()
{
    // An empty field returns before anything is reset, so an account loaded earlier remains in
    // force.
    const QString texto = txtConta->text().trimmed();
    if (texto.isEmpty())
        return;
    // Reset before the query so that a failed lookup cannot leave the previous account active
    // under a new code.
    conta_ = 0;
    planoConta_ = 0;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT CODIGO, CONTA_CORRENTE, DESCRICAO, PLANO_CONTAS FROM CONTA_CORRENTE "
                            "WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    // Text that is not a number searches for -1, and the test on ok below refuses it whatever the
    // query finds.
    q.setParam(QStringLiteral("CODIGO"), ok ? codigo : -1);
    q.Open();
    if (!ok || q.IsEmpty()) {
        cmdProcessar->setEnabled(false);
        pnl_conta->clear();
        Dialogs::Warning(QStringLiteral("Atenção: Conta Corrente Inexistente !!!"));
        txtConta->setFocus();
        return;
    }
    cmdProcessar->setEnabled(true);
    // conta_ is set only after the row is known to exist. The number and description kept here are
    // reused later as the heading of the day's statement.
    conta_ = codigo;
    numeroConta_ = dbvalue::toString(q.value(QStringLiteral("CONTA_CORRENTE"))).trimmed();
    descricaoConta_ = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed();
    planoConta_ = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_CONTAS"))));
    pnl_conta->setText(descricaoConta_);
    // A missing chart of accounts entry only informs the user: the account stays loaded and
    // cmdProcessar stays enabled.
    if (planoConta_ == 0) {
        Dialogs::Information(QStringLiteral("Atenção:Conta Corrente sem plano de contas !!!"));
        txtConta->setFocus();
    }
}

// Loads the receipt type used for settling. Unlike the account lookup, an unknown or empty code
// shows no message; it clears the description and disables processing.
void PaginaRetorno::CarregarEspecie()
{
    bool ok = false;
    const int codigo = txtEspecie->text().trimmed().toInt(&ok);
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT ESPECIE, DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE"));
    q.setParam(QStringLiteral("ESPECIE"), ok ? codigo : -1);
    q.Open();
    if (!ok || q.IsEmpty()) {
        especie_ = 0;
        pnl_especie->clear();
        cmdProcessar->setEnabled(false);
        return;
    }
    especie_ = codigo;
    pnl_especie->setText(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))));
    // A valid receipt type is not enough by itself, since settling also needs an account.
    cmdProcessar->setEnabled(conta_ != 0);
}

// Turns the typed path into one this installation can open. An empty result means failure, and the
// user has already been warned, so callers just stop. A folder is refused as well as a missing
// file.
QString PaginaRetorno::ArquivoRetorno()
{
    const QString nome = txtArquivo->text().trimmed();
    const QString caminho = nome.isEmpty() ? QString() : Deployment::current().mapTypedPath(nome);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        Dialogs::Warning(QStringLiteral("Arquivo de Cobrança Não Localizado !!!"));
        return {};
    }
    return caminho;
}

std::optional<ResultadoRetorno> PaginaRetorno::BaixarComEspera(const std::vector<TituloRetorno> &titulos, bool baixar,
                                                               const ArquivoDoRetorno &arquivo, bool historicoNota)
{
    // Runs BaixarRetorno behind a progress window. An empty result means it was refused or the
    // database failed, with the message already shown. A cancelled run still returns its result,
    // so the caller can show the titles handled so far.
    JanelaProgresso espera(QStringLiteral("frmEspera"), QStringLiteral("Aguarde..."), QStringLiteral("lblLinha1"),
                           QStringLiteral("lblLinha2"), window());
    espera.lblLinha1->setText(baixar ? QStringLiteral("Baixando as faturas...") : QStringLiteral("Localizando as faturas..."));
    espera.show();
    try {
        ResultadoRetorno r =
            BaixarRetorno(VIVudorov->CONEXAO, {conta_, especie_, historicoNota}, titulos, baixar, [&](int feitos, int total) {
                // The window is refreshed at each hundredth title and at the last one, to keep
                // painting cheap: 250 titles refresh at 100, 200 and 250. Cancellation is still
                // reported on every call.
                if (feitos % 100 == 0 || feitos == total) {
                    espera.lblLinha2->setText(QStringLiteral("%1 de %2 títulos").arg(feitos).arg(total));
                    espera.Avancar(feitos, total);
                }
                return !espera.Cancelado();
            }, arquivo);
        // The progress window is closed before any message box opens, here and in both handlers
        // below.
        espera.Terminar();
        // Only the first line of the summary goes into the warning. The full text reaches the user
        // through the caller.
        if (r.cancelado)
            Dialogs::Warning(QStringLiteral("Processamento interrompido: os títulos seguintes do arquivo não foram lidos.\r%1")
                                 .arg(r.resumo().section(QLatin1Char('\n'), 0, 0)));
        return r;
    } catch (const ArquivoBancoRecusado &e) {
        espera.Terminar();
        Dialogs::Warning(e.mensagem());
    } catch (const DbError &e) {
        espera.Terminar();
        Dialogs::Error(e.message());
    }
    return std::nullopt;
}

void PaginaRetorno::addBoleto(int linha, const QString &identificacao, const TituloProcessado &t,
                              const Decimal &liquido, const QString &situacao)
{
    // Amounts taken from the title record are padded to 12 characters with spaces. The
    // instalment's own value in column 5 is not padded.
    auto valor = [](const Decimal &v) { return PadL(valorTexto(v), 12, QLatin1Char(' '), PadEsquerda); };
    // The order follows kColunasRetorno. Valor is the instalment's value, while Vlr Recebido is
    // the amount paid for the title, so the two may differ.
    const QString textos[16] = {
        identificacao,
        dataTexto(t.emissao),
        QString::number(t.pedido),
        t.razao,
        t.parcela,
        valorTexto(t.valor),
        dataTexto(t.vencimento),
        t.historico,
        QString::number(t.contaDebito),
        QString::number(t.contaCredito),
        valor(t.titulo.valorPago),
        valor(t.titulo.juros),
        valor(t.titulo.tarifa),
        valor(t.titulo.descontos),
        valor(liquido),
        situacao,
    };
    // The grid grows only when the row is new, and rows already filled keep their contents.
    if (Boleto->rowCount() <= linha)
        Boleto->setRowCount(linha + 1);
    for (int c = 0; c < 16; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        item->setBackground(fundoColuna(c));
        item->setTextAlignment((colunaADireita(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        Boleto->setItem(linha, c, item);
    }
    // the totals are of what is settled (or would be, in a listing)
    if (t.situacao != SituacaoRetorno::Baixado && t.situacao != SituacaoRetorno::Listado)
        return;
    // Refused titles appear in the grid but stay out of the sums. With nets of 100, 50 and a
    // refused 30, the total is 150 although three rows are shown.
    totalLiquido_ += liquido;
    totalJuros_ += t.titulo.juros;
    totalDescontos_ += t.titulo.descontos;
    totalTarifas_ += t.titulo.tarifa;
}

// The rows and the sums must be cleared together. addBoleto only adds to the sums, so a second run
// would otherwise count the first one again.
void PaginaRetorno::LimparGrade()
{
    Boleto->setRowCount(0);
    totalLiquido_ = totalJuros_ = totalDescontos_ = totalTarifas_ = Decimal();
}

// The count comes from the caller and covers every row shown, whereas the amounts cover only rows
// that addBoleto summed. The Total panel holds the net amount.
void PaginaRetorno::MostrarTotais(int registros)
{
    sbPainel[1]->setText(QStringLiteral("%1 Registro(s)").arg(registros));
    sbPainel[3]->setText(FormatFloat(kMascaraTotal, totalLiquido_));
    sbPainel[5]->setText(FormatFloat(kMascaraTotal, totalJuros_));
    sbPainel[7]->setText(FormatFloat(kMascaraTotal, totalDescontos_));
    sbPainel[9]->setText(FormatFloat(kMascaraTotal, totalTarifas_));
}

// The button is hidden rather than disabled because CarregarConta and CarregarEspecie may enable
// it again. Hidden, it stays out of reach until the form is opened anew.
void PaginaRetorno::TravarAposBaixa()
{
    cmdProcessar->hide();
    txtConta->setFocus();
    Dialogs::Information(QStringLiteral("Para Realizar novamente o procedimento. Sair e Entrar Novamente."));
}

void PaginaRetorno::ExtratoDoDia(bool todos)
{
    // The heading needs the account number and description that CarregarConta stored, so the
    // report cannot start without a loaded account.
    if (!conta_) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe a conta corrente !"));
        txtConta->setFocus();
        return;
    }
    QDate dia = dataBaixa();
    // An incomplete or invalid settlement date falls back to today instead of stopping the report.
    if (!dia.isValid())
        dia = QDate::currentDate();
    CabecalhoRecebidos cab;
    cab.empresaRazao = EmpresaRazao;
    cab.contaCorrente = numeroConta_;
    cab.descricaoConta = descricaoConta_;
    cab.data = dia;
    cab.hoje = QDate::currentDate();
    cab.hora = QTime::currentTime();
    TextReport RELATORIO;
    try {
        ImprimirRecebidosDoDia(RELATORIO, cab,
                               LerRecebidosDoDia(VIVudorov->CONEXAO, EmpresaAtual, conta_, dia,
                                                 todos ? RecebidosDoDia::Todos : RecebidosDoDia::ComPedido));
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// ---------------------------------------------------------------- return

bool FormularioArquivoBanco::ProcessarRetorno()
{
    // Reads the file, checks it, runs the titles and shows the result. Returns true only when a
    // result was shown, which is what allows the settling checkbox to be enabled.
    const QString caminho = TAB_RETORNO->ArquivoRetorno();
    if (caminho.isEmpty())
        return false;
    // Read once at the start, so the settlement and the final locking follow the same choice.
    const bool baixar = chkBaixar->isChecked();
    LeituraRetorno leitura;
    ArquivoDoRetorno arquivo;
    try {
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(caminho);
        leitura = lerRetorno(linhas);
        // If the file does not state its bank, the bank of the loaded setup stands in when the
        // file's identity is built.
        arquivo = IdentidadeArquivoRetorno(linhas, leitura.identificacao.banco ? leitura.identificacao.banco : boleto_.banco,
                                           leitura.identificacao.convenio);
        // the file must be of the setup chosen on the page "Envio"
        ConferirCabecalhoRetorno(boleto_, leitura.identificacao);
    } catch (const ArquivoBancoRecusado &e) {
        // Reading and checking finish before BaixarComEspera is called, so a file refused here has
        // settled nothing.
        Dialogs::Warning(e.mensagem());
        return false;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
        return false;
    }

    const std::optional<ResultadoRetorno> resultado = TAB_RETORNO->BaixarComEspera(leitura.titulos, baixar, arquivo);
    if (!resultado)
        return false;

    // the grid grows with the file: one row per title whose instalment was found
    TAB_RETORNO->LimparGrade();
    int linha = 0;
    for (size_t i = 0; i < resultado->titulos.size(); ++i) {
        // Rows and file positions are counted separately. If the second of three titles has no
        // instalment, rows 0 and 1 show titles 0 and 2, so the identification must be looked up by
        // i and not by linha.
        const TituloProcessado &t = resultado->titulos[i];
        if (!t.fatura)
            continue;
        // the net is what the bank credits for the title
        TAB_RETORNO->addBoleto(linha++, leitura.identificacoes.value(int(i)), t,
                               TotalRecebido(t.titulo.valorPago, t.titulo.juros, t.titulo.descontos, t.titulo.tarifa),
                               TextoSituacao(t));
    }
    // After the loop linha equals the number of rows shown, not the number of titles in the file.
    TAB_RETORNO->MostrarTotais(linha);
    // Appended, so the summary of an earlier listing stays above the one for the settlement.
    mCritica->appendPlainText(resultado->resumo());

    // A listing can be repeated freely, but a settling run locks the page even if the user
    // cancelled it midway, because some titles may already be settled.
    if (baixar)
        TAB_RETORNO->TravarAposBaixa();
    return true;
}

// From this form the day's statement covers only receipts that have an order.
void FormularioArquivoBanco::Extrato() { TAB_RETORNO->ExtratoDoDia(false); }
