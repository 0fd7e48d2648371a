/*
 * Looks up one receivable instalment by company, bank and bill number, and runs the form that
 * shows it. ProcurarParcelaDoBoleto does the database work and knows nothing of the form. The form
 * runs it from Pesquisar, keeps the answer in achada_ and fills its labels from there. The result
 * leaves through the global FaturaReceber, set by the two buttons just before the form closes.
 * FormKeyDown ties these steps to Enter, so the bank, the code and the confirmation can be worked
 * through from the keyboard.
 */
#include "slip_lookup_form.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// Takes the first row of the answer when several match, and the query sets no order among them. A
// lookup that finds nothing is told by nullopt, not by an empty struct.
std::optional<ParcelaDoBoleto> ProcurarParcelaDoBoleto(Connection &c, int empresa, int banco, int fatura)
{
    ::Query q(&c);
    // RECEBER is an inner join because the company is kept on the title, not on the instalment.
    // Client, city and payment plan are left joins, so an instalment whose title lacks one of them
    // is still found.
    q.setSQL(QStringLiteral(
        "SELECT R.CLIENTE, C.FANTASIA, C.RAZAO, CI.DESCRICAO AS NOME_CIDADE, CI.UF, R.LANCTO_DATA, R.LANCTO_USUARIO, "
        "R.LANCTO_TERMINAL, R.LANCTO_HORA, F.PARCELAS, R.TITULO, R.EMISSAO, R.ESPECIE, P.FATURA, P.PARCELA, "
        "P.VENCIMENTO, P.VALOR, P.VALOR_RECEBIDO FROM RECEBER_PARCELA P "
        "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
        "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "WHERE R.EMPRESA = :EMPRESA AND P.BANCO = :BANCO AND P.FATURA = :FATURA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("BANCO"), banco);
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto texto = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
    auto inteiro = [&](const char *c) { return int(dbvalue::toInt(q.value(QString::fromLatin1(c)))); };
    // A null amount, such as nothing received yet, becomes a default Decimal instead of going
    // through the conversion.
    auto decimal = [&](const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
    };
    ParcelaDoBoleto p;
    p.fatura = inteiro("FATURA");
    p.cliente = inteiro("CLIENTE");
    p.razao = texto("RAZAO");
    p.fantasia = texto("FANTASIA");
    p.cidade = texto("NOME_CIDADE");
    p.uf = texto("UF");
    p.usuario = texto("LANCTO_USUARIO");
    p.terminal = texto("LANCTO_TERMINAL");
    const QVariant hora = q.value(QStringLiteral("LANCTO_HORA"));
    p.hora = dbvalue::isNull(hora) ? QString() : hora.toTime().toString(QStringLiteral("HH:mm:ss"));
    p.titulo = texto("TITULO");
    // A null date converts to an invalid QDate, which the form later prints as an empty text.
    p.emissao = q.value(QStringLiteral("EMISSAO")).toDate();
    p.vencimento = q.value(QStringLiteral("VENCIMENTO")).toDate();
    p.parcela = inteiro("PARCELA");
    p.parcelas = inteiro("PARCELAS");
    p.valor = decimal("VALOR");
    p.recebido = decimal("VALOR_RECEBIDO");
    return p;
}

namespace {

// The label belongs to its parent widget, so nobody deletes it. The frame and minimum width keep
// the box visible while it holds no text.
QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TCONSULTA_BOLETO::TCONSULTA_BOLETO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_BOLETO"));
    setCaption(QStringLiteral("MANUTENCAO"));
    setKeyPreview(true);
    txtBanco = new QLineEdit(this);
    txtBanco->setObjectName(QStringLiteral("txtBanco"));
    txtBanco->setMaximumWidth(80);
    lblNomebanco = rotulo(this, "lblNomebanco");
    txtCodigoBaixa = new QLineEdit(this);
    txtCodigoBaixa->setObjectName(QStringLiteral("txtCodigoBaixa"));
    // The upper bound fits a 32-bit int, so the conversion in Pesquisar cannot overflow. The
    // validator lets an empty box stand, which is why Pesquisar tests for that itself.
    txtCodigoBaixa->setValidator(new QIntValidator(0, 999999999, txtCodigoBaixa));
    txtCodigoBaixa->setMaximumWidth(120);
    lblEmissao = rotulo(this, "lblEmissao");
    lblCliente = rotulo(this, "lblCliente");
    lblCidade = rotulo(this, "lblCidade");
    lblDocumento = rotulo(this, "lblDocumento");
    lblParcela = rotulo(this, "lblParcela");
    lblVencimento = rotulo(this, "lblVencimento");
    lblValor = rotulo(this, "lblValor");
    lblValorRecebido = rotulo(this, "lblValorRecebido");
    lblUsuario = rotulo(this, "lblUsuario");
    lblHora = rotulo(this, "lblHora");
    lblTerminal = rotulo(this, "lblTerminal");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    lblStatus = new QLabel(StatusBar1);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    StatusBar1->addWidget(lblStatus, 1);

    auto *g = new QGridLayout;
    int linha = 0;
    // Captures linha by reference, so each pair lands on the row current at the call and ++linha
    // moves the next ones down. With coluna 3 the caption goes to column 3 and the widget to
    // column 4, beside the pair that starts at column 0.
    auto par = [&](const QString &texto, QWidget *w, int coluna = 0) {
        g->addWidget(new QLabel(texto, this), linha, coluna);
        g->addWidget(w, linha, coluna + 1);
    };
    par(QStringLiteral("Banco"), txtBanco);
    g->addWidget(lblNomebanco, linha, 2);
    par(QStringLiteral("Usuário"), lblUsuario, 3);
    ++linha;
    par(QStringLiteral("Código da Baixa"), txtCodigoBaixa);
    par(QStringLiteral("Hora"), lblHora, 3);
    ++linha;
    par(QStringLiteral("Terminal"), lblTerminal, 3);
    ++linha;
    const struct {
        const char *texto;
        QLabel *rotulo;
    } dados[] = {{"Emissão", lblEmissao},       {"Cliente", lblCliente},       {"Cidade", lblCidade},
                 {"Documento", lblDocumento},   {"Parcela", lblParcela},       {"Vencimento", lblVencimento},
                 {"Valor", lblValor},           {"Valor Recebido", lblValorRecebido}};
    for (const auto &d : dados) {
        // The captions hold accented letters as UTF-8 bytes, so fromLatin1 would garble "Emissão".
        g->addWidget(new QLabel(QString::fromUtf8(d.texto), this), linha, 0);
        g->addWidget(d.rotulo, linha, 1, 1, 5);
        ++linha;
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addWidget(StatusBar1);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { cmdSairClick(); });
}

// Forgets the instalment together with its texts, so that OK cannot hand back one no longer on
// screen. The bank's name stays, since it belongs to the bank typed and not to the instalment.
void TCONSULTA_BOLETO::limparRotulos()
{
    for (QLabel *l : {lblEmissao, lblCliente, lblCidade, lblDocumento, lblParcela, lblVencimento, lblValor,
                      lblValorRecebido, lblUsuario, lblHora, lblTerminal})
        l->clear();
    achada_.reset();
}

// Checks the bank code against the register, and moves on to the settlement code only when the
// bank exists.
void TCONSULTA_BOLETO::txtBancoKeyPress()
{
    const QString texto = txtBanco->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o código do banco !!!"));
        txtBanco->setFocus();
        return;
    }
    bool ok = false;
    const int banco = texto.toInt(&ok);
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("select NOME from BANCO Where BANCO = :BANCO"));
    q.setParam(QStringLiteral("BANCO"), banco);
    // The query is opened only for a numeric code. For "12a" ok is false, and the test below stops
    // at !ok without asking an unopened query whether it is empty.
    if (ok)
        q.Open();
    if (!ok || q.IsEmpty()) {
        lblNomebanco->clear();
        Dialogs::Warning(QStringLiteral("SEM CADASTRO"));
        txtBanco->setFocus();
        return;
    }
    lblNomebanco->setText(dbvalue::toString(q.value(QStringLiteral("NOME"))).trimmed());
    txtCodigoBaixa->setFocus();
}

// Validates both boxes, searches, then fills the labels. Each refusal puts the focus back on the
// box to correct.
void TCONSULTA_BOLETO::Pesquisar()
{
    if (txtCodigoBaixa->text().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o código de baixa !!!"));
        txtCodigoBaixa->setFocus();
        return;
    }
    bool ok = false;
    // The bank is read again because the user can click into the code box without passing through
    // txtBancoKeyPress.
    const int banco = txtBanco->text().trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::Warning(QStringLiteral("INFORMACAO INVALIDA !!!"));
        txtBanco->setFocus();
        return;
    }
    lblStatus->setText(QStringLiteral("Processando... Aguarde por favor."));
    // The query holds up the event loop, so without an immediate repaint the waiting text would
    // not appear until it was over.
    lblStatus->repaint();
    limparRotulos();
    achada_ = ProcurarParcelaDoBoleto(VIVudorov->CONEXAO, EmpresaAtual, banco, txtCodigoBaixa->text().toInt());
    if (!achada_) {
        lblStatus->clear();
        Dialogs::Warning(QStringLiteral("Registro não localizado !!!"));
        txtCodigoBaixa->setFocus();
        return;
    }
    const ParcelaDoBoleto &p = *achada_;
    lblUsuario->setText(p.usuario);
    lblHora->setText(p.hora);
    lblTerminal->setText(p.terminal);
    lblEmissao->setText(p.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    lblCliente->setText(PadL(QString::number(p.cliente), 5, QStringLiteral("0")) + QLatin1Char('-') +
                        PadL(p.razao, 35, QStringLiteral(" "), PadDireita) + QStringLiteral(" - ") +
                        PadL(p.fantasia, 35, QStringLiteral(" "), PadDireita));
    lblCidade->setText(PadL(p.cidade, 15, QStringLiteral(" "), PadDireita) + QLatin1Char('/') +
                       PadL(p.uf, 2, QStringLiteral(" "), PadDireita));
    lblDocumento->setText(p.titulo);
    // The second number is the payment plan's count: instalment 2 of a plan of 6 shows as "2/6".
    lblParcela->setText(QString::number(p.parcela) + QLatin1Char('/') + QString::number(p.parcelas));
    lblVencimento->setText(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    lblValor->setText(FormatFloat(QStringLiteral("#,###,##0.00"), p.valor));
    lblValorRecebido->setText(FormatFloat(QStringLiteral("#,###,##0.00"), p.recebido));
    // With the focus on OK, a further Enter accepts the instalment just shown.
    cmdOK->setFocus();
    lblStatus->setText(QStringLiteral("CONCLUIDO"));
}

// Does nothing until a search has succeeded, and the form stays open.
void TCONSULTA_BOLETO::cmdOKClick()
{
    if (!achada_)
        return;
    FaturaReceber = achada_->fatura;
    Close();
}

// Zero tells the caller that no bill was chosen.
void TCONSULTA_BOLETO::cmdSairClick()
{
    FaturaReceber = 0;
    Close();
}

// Answers true for a key it has used up. The Enter cases tied to a widget must stay above the
// general one, which would otherwise just move the focus on.
bool TCONSULTA_BOLETO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (e->key() == Qt::Key_F1 && foco == txtBanco) {
        const QString banco = ::AbrirPesquisa(QStringLiteral("TPESQUISA_BANCO"));
        activateWindow();
        // An empty answer from the bank search keeps what was typed. The name beside the code is
        // not refreshed here but by Enter in the box.
        if (!banco.isEmpty())
            txtBanco->setText(banco);
        return true;
    }
    if (TeclaEnter(e) && foco == txtBanco) {
        txtBancoKeyPress();
        return true;
    }
    if (TeclaEnter(e) && foco == txtCodigoBaixa) {
        Pesquisar();
        return true;
    }
    if (TeclaEnter(e) && foco == cmdOK) {
        cmdOKClick();
        return true;
    }
    if (TeclaEnter(e) && foco == cmdSair) {
        cmdSairClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (TeclaEnter(e) || e->key() == Qt::Key_Down) {
        SelectNext(true);
        return true;
    }
    if (e->key() == Qt::Key_Up) {
        SelectNext(false);
        return true;
    }
    return Form::FormKeyDown(e);
}

// Registers a factory under the form's name; each call of it builds a new form.
[[gnu::cold]] void RegistrarConsultaBoleto()
{
    FormRegistry::registrar(QStringLiteral("TCONSULTA_BOLETO"), [] { return new TCONSULTA_BOLETO; });
}
