/*
 * Writes one set of tax values over the items of an inbound invoice, or a tax group and product
 * type over the products those items list, and provides the two dialogs that ask for the values. A
 * dialog is built from code fields appended to a shared list; their position in that list is how
 * the button handlers later read them back. Typed text passes through a lookup that shows the
 * description found or a message, and the handler goes on to the database routine when the lookups
 * succeed. The routines take the company and invoice number as arguments, while the dialogs supply
 * them from the working company and the number field, which is prefilled from a global when the
 * dialog is shown. Database errors raised by the routines are caught in the handlers and shown
 * there.
 */
#include "inbound_item_settings.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;

// A single UPDATE covers the invoice, so the row count is the number of its items. The percentage
// is read from ALIQUOTA by the rate code inside the statement; a code with no row there would
// leave ALIQUOTA_ICMS null, which is why the dialog looks the code up first. With base "SIM", an
// item of VALOR 12.50 and QTD 3 gets a base of 37.50; with "NÃO" it gets 0. Only the first letter
// of the base counts, so anything not starting with N, an empty text included, means yes.
int AtualizarTributacaoItens(Connection &c, int empresa, const TributacaoItens &t)
{
    // The transaction is opened inside the lambda so that a repeated run starts with one of its
    // own instead of continuing the one that failed.
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        auto q = preparar(c,
                          QStringLiteral("UPDATE NF_ENTRADA_ITEM SET CFOP = :CFOP, ALIQUOTA = :ALIQUOTA, "
                                         "ALIQUOTA_ICMS = (SELECT ICMS FROM ALIQUOTA WHERE ALIQUOTA = :ALIQUOTA), "
                                         "CST_ICMS = :CST, BASE_CALCULO_ICMS = CASE WHEN :SIM = 1 THEN "
                                         "CAST(VALOR * QTD AS NUMERIC(15,2)) ELSE 0 END WHERE EMPRESA = :EMPRESA AND "
                                         "NUMERO = :NUMERO"),
                          {{"CFOP", t.cfop},
                           {"ALIQUOTA", t.aliquota},
                           {"CST", t.cst},
                           {"SIM", t.base.trimmed().toUpper().startsWith(QLatin1Char('N')) ? 0 : 1},
                           {"EMPRESA", empresa},
                           {"NUMERO", t.numero}});
        const int n = ExecutarAguardando(*q);
        ts.commit();
        return n;
    });
}

// Reads the invoice's item lines first, then updates the product of each line in the same
// transaction, so either all the products take the new group and type or none is committed. An
// invoice without items skips the loop and answers 0.
int AtualizarGrupoProdutos(Connection &c, int empresa, int numero, int grupo, int tipo)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        // Ordering by product makes two runs over invoices that share products reach the shared
        // rows in the same sequence.
        auto itens = abrir(c,
                           QStringLiteral("SELECT EMPRESA, PRODUTO FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND "
                                          "NUMERO = :NUMERO ORDER BY PRODUTO"),
                           {{"EMPRESA", empresa}, {"NUMERO", numero}});
        // Counted inside the lambda: a repeated run starts again from 0 and does not add to the
        // rows of the failed attempt.
        int n = 0;
        // Prepared once without values; the loop must set all four parameters before each
        // execution.
        auto q = preparar(c,
                          QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = :GT, TIPO_PRODUTO = :TIPO WHERE "
                                         "EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"),
                          {});
        for (int i = 0; i < itens->RecordCount(); ++i) {
            q->setParam(QStringLiteral("GT"), grupo);
            q->setParam(QStringLiteral("TIPO"), tipo);
            q->setParam(QStringLiteral("EMPRESA"), empresa);
            q->setParam(QStringLiteral("PRODUTO"), inteiro(*itens, "PRODUTO", i));
            n += ExecutarAguardando(*q);
        }
        ts.commit();
        return n;
    });
}

// ------------------------------------------------------------------ dialogs

DialogoItensEntrada::DialogoItensEntrada(const QString &titulo, Connection *conexao, QWidget *parent)
    : Form(parent), conn_(conexao ? conexao : &VIVudorov->CONEXAO)
{
    setCaption(titulo);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    // Kept as a member because adicionarCodigo and the derived constructors append their rows to
    // it after this constructor has run, which leaves the invoice number as the first row.
    campos_ = new QFormLayout;
    raiz->addLayout(campos_);
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    // The upper bound of nine digits fits an int, so a typed number converts without overflow. An
    // empty field converts to 0.
    txtNumero->setValidator(new QIntValidator(0, 999999999, txtNumero));
    campos_->addRow(QStringLiteral("Número Lançamento"), txtNumero);
}

// Creates the edit and the panel itself, so callers pass null for both. The order of the calls
// fixes the index in codigos_ that Confirmar and OK use; adding or moving a field means changing
// those indexes too. Each field is held by unique_ptr so the returned reference stays valid when
// the vector grows.
CampoCodigo &DialogoItensEntrada::adicionarCodigo(const char *nome, const char *rotulo, const char *inicial, CampoCodigo c)
{
    auto campo = std::make_unique<CampoCodigo>(std::move(c));
    campo->edit = new QLineEdit(QString::fromLatin1(inicial), this);
    campo->edit->setObjectName(QString::fromLatin1(nome));
    campo->edit->setValidator(new QIntValidator(0, 999999999, campo->edit));
    campo->edit->setToolTip(QStringLiteral("Pressione [F1]"));
    campo->painel = new QLabel(this);
    // The panel takes the edit's name with the three-letter prefix replaced: "txtCFOP" gives
    // "pnlCFOP".
    campo->painel->setObjectName(QStringLiteral("pnl") + QString::fromLatin1(nome).mid(3));
    campo->painel->setFrameShape(QFrame::StyledPanel);
    campo->painel->setMinimumWidth(260);
    auto *linha = new QHBoxLayout;
    linha->addWidget(campo->edit);
    linha->addWidget(campo->painel, 1);
    // The label is read as UTF-8, unlike the object name, because labels such as "Grupo
    // Tributação" carry accents.
    campos_->addRow(QString::fromUtf8(rotulo), linha);
    codigos_.push_back(std::move(campo));
    return *codigos_.back();
}

// An empty field is looked up as code 0. The result decides whether the caller may go on, and the
// panel is refreshed on both outcomes.
bool DialogoItensEntrada::procurar(CampoCodigo &c, bool aoGravar)
{
    const int codigo = c.edit->text().trimmed().toInt();
    // Values are bound by position, company before code, so a statement with porEmpresa must name
    // its company parameter first.
    const auto r = c.porEmpresa ? PrimeiraLinha(conexao(), c.sql, {EmpresaAtual, codigo})
                                : PrimeiraLinha(conexao(), c.sql, {codigo});
    if (r) {
        c.painel->setText(NomeProprio(TextoDoValor((*r)[0])));
        return true;
    }
    // Cleared so that the description of an earlier code does not stay beside one that was not
    // found.
    c.painel->clear();
    // The text for the button is used only when the field has one: the rate field words its
    // message differently there, while the CFOP field repeats the one shown on Enter.
    const QString texto = aoGravar && !c.naoEncontradoAoGravar.isEmpty() ? c.naoEncontradoAoGravar : c.naoEncontrado;
    if (c.informacao)
        Dialogs::Information(texto);
    else
        Dialogs::Warning(texto);
    c.edit->setFocus();
    return false;
}

// The number is reloaded from the global on each show, replacing whatever was typed before; the
// user can still change it to another invoice.
void DialogoItensEntrada::FormShow()
{
    Form::FormShow();
    txtNumero->setText(QString::number(NumeroNFEntrada));
    txtNumero->setFocus();
}

// Handles F1 and Enter on the code fields and leaves other keys, and the other controls, to the
// base form.
bool DialogoItensEntrada::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    for (auto &c : codigos_) {
        if (w != c->edit)
            continue;
        if (e->key() == Qt::Key_F1) {
            const QString escolha = ::AbrirPesquisa(QString::fromLatin1(c->pesquisa));
            activateWindow();
            // An empty answer or "0" counts as no choice and leaves the field as it was.
            if (!escolha.isEmpty() && escolha != QLatin1String("0")) {
                c->edit->setText(escolha);
                procurar(*c, false);
            }
            return true;
        }
        // A code that is not found consumes the key, so the focus stays on the field where
        // procurar put it. A code that is found falls through to the base form's own handling of
        // Enter.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !procurar(*c, false))
            return true;
    }
    return Form::FormKeyDown(e);
}

TfrmEntradaCFOP::TfrmEntradaCFOP(Connection *conexao, QWidget *parent)
    : DialogoItensEntrada(QStringLiteral("Atualizar Lançamento"), conexao, parent)
{
    setObjectName(QStringLiteral("TfrmEntradaCFOP"));
    adicionarCodigo("txtCFOP", "CFOP", "1556",
                    {nullptr, nullptr, "SELECT DESCRICAO FROM CFOP WHERE CFOP = :C", false, "TPESQUISA_CFOP",
                     QStringLiteral("cfop não encontrado !"), {}, false});
    adicionarCodigo("txtCST", "CST", "90",
                    {nullptr, nullptr, "SELECT DESCRICAO FROM CSTICMS WHERE CODIGO = :C", false, "TPESQUISA_ST",
                     QStringLiteral("CST não encontrada !"), {}, false});
    adicionarCodigo("txtAliquota", "Aliquota", "10",
                    {nullptr, nullptr, "SELECT DESCRICAO FROM ALIQUOTA WHERE ALIQUOTA = :C", false,
                     "TPESQUISA_ALIQUOTA", QStringLiteral("ALIQUOTA não encontrado !"),
                     QStringLiteral("Aliquota não encontrada !"), false});
    cbBase = new QComboBox(this);
    cbBase->setObjectName(QStringLiteral("cbBase"));
    cbBase->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    // Starts on "NÃO", so the ICMS base of the items is written as 0 unless the user picks "SIM".
    cbBase->setCurrentIndex(1);
    auto *linha = new QHBoxLayout;
    linha->addWidget(cbBase);
    linha->addWidget(new QLabel(QStringLiteral("*Valor Total do Item será a base de calculo ICMS"), this), 1);
    campos_->addRow(QStringLiteral("Base Cálculo"), linha);
    auto *botoes = new QHBoxLayout;
    auto *confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    auto *finalizar = new QPushButton(QStringLiteral("&Finalizar"), this);
    finalizar->setObjectName(QStringLiteral("cmdFinalizar"));
    botoes->addWidget(confirmar);
    botoes->addWidget(finalizar);
    // The cast relies on the base constructor having installed a QVBoxLayout as the dialog's
    // layout.
    static_cast<QVBoxLayout *>(layout())->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(finalizar, &QPushButton::clicked, this, [this] { Close(); });
}

// Declining the question closes the dialog with nothing written. A code not found or a database
// error leaves it open for another try, and a finished update closes it, even when no item was
// changed.
void TfrmEntradaCFOP::Confirmar()
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação dessa nota fiscal ?"))) {
        Close();
        return;
    }
    // Stops at the first code that fails, so one message is shown at a time and the focus ends on
    // that field.
    for (auto &c : codigos_)
        if (!procurar(*c, true))
            return;
    TributacaoItens t;
    t.numero = txtNumero->text().trimmed().toInt();
    // Positions follow the constructor: 0 is CFOP, 1 is CST, 2 is the rate code.
    t.cfop = codigos_[0]->edit->text().toInt();
    t.cst = codigos_[1]->edit->text().toInt();
    t.aliquota = codigos_[2]->edit->text().toInt();
    t.base = cbBase->currentText();
    int n = 0;
    try {
        n = AtualizarTributacaoItens(conexao(), EmpresaAtual, t);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    if (n == 0)
        Dialogs::Information(QStringLiteral("Nenhum item foi alterado: o lançamento %1 não tem itens !").arg(t.numero));
    else
        Dialogs::Information(QStringLiteral("Concluído com sucesso !"));
    Close();
}

TfrmEntradaGT::TfrmEntradaGT(Connection *conexao, QWidget *parent)
    : DialogoItensEntrada(QStringLiteral("Grupo Tributação"), conexao, parent)
{
    setObjectName(QStringLiteral("TfrmEntradaGT"));
    adicionarCodigo("txtGrupo", "Grupo Tributação", "1",
                    {nullptr, nullptr, "SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :C", false,
                     "TPESQUISA_GRUPO_TRIBUTACAO", QStringLiteral("GRUPO INEXISTENTE !!!"), {}, true});
    // Product types are looked up within the working company, hence the porEmpresa flag with the
    // two-parameter statement; the tax group above is looked up by its code alone.
    adicionarCodigo("txtTipo", "Tipo Produto", "1",
                    {nullptr, nullptr, "SELECT DESCRICAO FROM TIPO_PRODUTO WHERE EMPRESA = :EMPRESA AND TIPO = :C",
                     true, "TPESQUISA_TIPO_PRODUTO", QStringLiteral("Tipo de Produto não Entrada !!!"), {}, true});
    auto *botoes = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *finalizar = new QPushButton(QStringLiteral("&Finalizar"), this);
    finalizar->setObjectName(QStringLiteral("cmdFinalizar"));
    botoes->addWidget(ok);
    botoes->addWidget(finalizar);
    static_cast<QVBoxLayout *>(layout())->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(finalizar, &QPushButton::clicked, this, [this] { Close(); });
}

// Asks no confirmation and stays open after a successful update, so another invoice number can be
// entered and processed until the user closes the dialog.
void TfrmEntradaGT::OK()
{
    for (auto &c : codigos_)
        if (!procurar(*c, true))
            return;
    const int numero = txtNumero->text().trimmed().toInt();
    int n = 0;
    try {
        n = AtualizarGrupoProdutos(conexao(), EmpresaAtual, numero, codigos_[0]->edit->text().toInt(),
                                   codigos_[1]->edit->text().toInt());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    if (n == 0)
        Dialogs::Information(QStringLiteral("Nenhum produto foi alterado: o lançamento %1 não tem itens !").arg(numero));
    else
        Dialogs::Information(QStringLiteral("Concluído !"));
}

// Must run before either form is requested from the registry by name. Forms made here receive no
// connection and therefore use the main data module's.
[[gnu::cold]] void RegistrarFormulariosItensEntrada()
{
    FormRegistry::registrar(QStringLiteral("TfrmEntradaCFOP"), [] { return new TfrmEntradaCFOP; });
    FormRegistry::registrar(QStringLiteral("TfrmEntradaGT"), [] { return new TfrmEntradaGT; });
}
