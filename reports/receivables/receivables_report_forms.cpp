/*
 * Builds the filter panels of the receivables reports. The table kCadastros drives the code edits:
 * AdicionarCadastro turns one of its rows into an edit, and NomeDoCodigo runs that row's SQL to
 * find the name. Each constructor calls codigo, datas, semDatas or emOrdem; the edits collected
 * that way, in call order, become the focus order that AplicarOrdem sets when the form is shown.
 * FormRelatorioReceber offers a key to EnterNoBotao before the base form. TRELFicha goes further,
 * with a client label, a preset code and a closing message.
 */
#include "receivables_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/dialogs.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace painel_receber {

namespace {

// One row of kCadastros. The SQL takes :CODIGO and may take :EMPRESA, and its first column is the
// one shown as the name.
struct DefCadastro {
    const char *edit, *painel, *parametro, *pesquisa, *sql;
};

// the code edit, its name panel, the search form and the name of a code
const DefCadastro kCadastros[] = {
    {"txtCliente", "pnl_cliente", "CLIENTE", "TPESQUISA_CLIENTE", "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CODIGO"},
    {"txtEspecie", "pnl_especie", "ESPECIE", "TPESQUISA_ESPECIE",
     "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :CODIGO"},
    {"txtVendedor", "pnl_vendedor", "VENDEDOR", "TPESQUISA_VENDEDOR",
     "SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :CODIGO"},
    {"txtCidade", "pnl_praca", "CIDADE", "TPESQUISA_CIDADE", "SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CODIGO"},
    {"txtRegiao", "pnl_regiao", "REGIAO", "TPESQUISA_REGIAO",
     "SELECT DESCRICAO FROM REGIAO WHERE EMPRESA = :EMPRESA AND REGIAO = :CODIGO"},
    {"txtBanco", "pnl_banco", "BANCO", "TPESQUISA_BANCO", "SELECT NOME FROM BANCO WHERE BANCO = :CODIGO"},
    {"txtFicha", "pnl_ficha", "FICHA", "TPESQUISA_FICHA",
     "SELECT DESCRICAO FROM FICHA WHERE EMPRESA = :EMPRESA AND FICHA = :CODIGO"},
};

} // namespace

// Null while VIVudorov is not set. FormRelatorioReceber reads it once, in its constructor, to
// build fonte_, so the data module has to exist before a panel is created.
Connection *ConexaoPrincipal() { return VIVudorov ? &VIVudorov->CONEXAO : nullptr; }

// Trims the text, converts it and looks the number up, so " 012 " is searched as 12. Text that
// does not convert, empty text included, returns before any query is run, and so does a call
// without VIVudorov. nullopt means no row; a row with a blank name gives an empty string, which
// TRELFicha::FormKeyDown accepts as found.
std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo)
{
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    if (!ok || !VIVudorov)
        return std::nullopt;
    // The enum value is the row index, so kCadastros must keep the order of Cadastro: Cliente is
    // 0, Ficha is 6. A register added to the enum needs its row at the same position, or lookups
    // run another register's SQL.
    const DefCadastro &d = kCadastros[int(c)];
    Query q(&ConexaoDoFormulario(nullptr));
    q.setSQL(QString::fromLatin1(d.sql));
    q.setParam(QStringLiteral("CODIGO"), v);
    // REGIAO and FICHA are the two registers filtered by company; the other queries have no such
    // parameter to set.
    if (q.FindParam(QStringLiteral("EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // Read by position, because the column is RAZAO, NOME or DESCRICAO depending on the register.
    return dbvalue::toString(q.value(q.fieldDefs().front().name)).trimmed();
}

// Fills a CodigoRelatorio from the register's row and hands it to the form, which returns the
// edit. The focus order is not touched here: FormRelatorioReceber::codigo appends the returned
// edit to ordem_.
QLineEdit *AdicionarCadastro(FormRelatorio &f, Cadastro c, const QString &rotulo, const QString &painelNaoLocalizado)
{
    const DefCadastro &d = kCadastros[int(c)];
    CodigoRelatorio def;
    def.edit = QString::fromLatin1(d.edit);
    def.painel = QString::fromLatin1(d.painel);
    def.rotulo = rotulo;
    def.parametro = QString::fromLatin1(d.parametro);
    def.vazioTodos = false;
    def.painelNaoLocalizado = painelNaoLocalizado;
    if (!painelNaoLocalizado.isEmpty())
        def.avisoNaoLocalizado.clear(); // the panel says it
    // RetornoPesquisa lives outside this function, so it is emptied first: a search that writes
    // nothing then returns nothing, not the previous pick. It is read as soon as AbrirFormulario
    // returns, so the search form must have written it by then. The form name is captured by value
    // because the lambda outlives this call.
    def.pesquisa = [form = QString::fromLatin1(d.pesquisa)] {
        RetornoPesquisa.clear();
        AbrirFormulario(form);
        return RetornoPesquisa;
    };
    def.consulta = [c](const QString &cod) { return NomeDoCodigo(c, cod); };
    return f.adicionarCodigo(def);
}

// Two edits give a list of four widgets and three links. The buttons are always appended, so
// `ordem` may be empty: the focus then lands on cmdImprimir, as in TRELRECEBER_SINTETICO.
void AplicarOrdem(FormRelatorio &f, const QList<QWidget *> &ordem)
{
    QList<QWidget *> todos = ordem;
    todos << f.cmdImprimir << f.cmdSair;
    // setTabOrder just places the second widget after the first, so the pairs have to run from
    // front to back.
    for (int i = 1; i < todos.size(); ++i)
        QWidget::setTabOrder(todos[i - 1], todos[i]);
    todos.front()->setFocus();
}

// Returns true when the key was used up, so the caller stops there; false passes it on to the base
// form. Enter with a modifier is left alone.
bool EnterNoBotao(FormRelatorio &f, QKeyEvent *e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() != Qt::NoModifier)
        return false;
    auto *b = qobject_cast<QPushButton *>(f.focusWidget());
    if (!b)
        return false;
    // A disabled button ignores click(), but the key still counts as handled.
    b->click();
    return true;
}

} // namespace painel_receber

// ------------------------------------------------------------------ the panels

TRELRECEBER_CLIENTE::TRELRECEBER_CLIENTE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_CLIENTE"), QStringLiteral("Contas a receber"), parent)
{
    // codigo comes before datas because both append to ordem_: the client edit takes the focus,
    // then the two dates follow.
    codigo(Cadastro::Cliente, QStringLiteral("Cliente"));
    datas(QStringLiteral("Período"), QStringLiteral("Até"));
}

TRELRECEBER_CLIENTE_ESPECIE::TRELRECEBER_CLIENTE_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_CLIENTE_ESPECIE"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Cliente, QStringLiteral("CLIENTE"));
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBERPERIODO::TRELRECEBERPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBERPERIODO"), QStringLiteral("Contas a Receber"), parent)
{
    datas(QStringLiteral("Vencimento"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"),
          QStringLiteral("txtDTFInal"));
    setEnterImprime(true);
}

TRELRECEBER_SINTETICO::TRELRECEBER_SINTETICO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_SINTETICO"), QStringLiteral("Contas a receber"), parent)
{
    // With no code and no dates ordem_ stays empty, so cmdImprimir takes the focus.
    semDatas();
}

TRELRECEBER_VENDEDOR::TRELRECEBER_VENDEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("VENDEDOR"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_VENDEDOR_ESPECIE::TRELRECEBER_VENDEDOR_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR_ESPECIE"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("VENDEDOR"));
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_VENDEDOR_ATRASADA::TRELRECEBER_VENDEDOR_ATRASADA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENDEDOR_ATRASADA"), QStringLiteral("Contas Vencidas"), parent)
{
    codigo(Cadastro::Vendedor, QStringLiteral("Vendedor"));
    // Appends nothing to ordem_, so the tab order goes from txtVendedor straight to cmdImprimir.
    semDatas();
}

TRELRECEBER_ESPECIE::TRELRECEBER_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_ESPECIE"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_PRACA::TRELRECEBER_PRACA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_PRACA"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    // The label says PRAÇA but the register is Cidade: the edit is txtCidade and the parameter
    // CIDADE; just the panel name, pnl_praca, follows the label.
    codigo(Cadastro::Cidade, QStringLiteral("PRAÇA"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBER_REGIAO::TRELRECEBER_REGIAO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_REGIAO"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Regiao, QStringLiteral("Região"));
    datas(QStringLiteral("Período"), QStringLiteral("Até"));
}

TRELRECEBER_BANCO::TRELRECEBER_BANCO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_BANCO"), QStringLiteral("CONTAS A RECEBER"), parent)
{
    codigo(Cadastro::Banco, QStringLiteral("BANCO"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"), QStringLiteral("txtDTInicial"), QStringLiteral("txtDTFInal"));
}

TRELRECEBER_VENCIDAS_COBRANCA::TRELRECEBER_VENCIDAS_COBRANCA(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_VENCIDAS_COBRANCA"), QStringLiteral("RELATÓRIO - COBRANÇA"), parent)
{
    semDatas();
}

TRELRECEBER_PROTESTO::TRELRECEBER_PROTESTO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBER_PROTESTO"), QStringLiteral("TITULOS EM PROTESTO"), parent)
{
    semDatas();
}

TRELRECEBIDASPERIODO::TRELRECEBIDASPERIODO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDASPERIODO"), QStringLiteral("Contas Recebidas"), parent)
{
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_CLIENTE::TRELRECEBIDAS_CLIENTE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_CLIENTE"), QStringLiteral("Contas Recebidas"), parent)
{
    codigo(Cadastro::Cliente, QStringLiteral("Cliente"));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_ESPECIE::TRELRECEBIDAS_ESPECIE(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_ESPECIE"), QStringLiteral("CONTAS RECEBIDAS"), parent)
{
    codigo(Cadastro::Especie, QStringLiteral("ESPECIE"));
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELRECEBIDAS_VENDEDOR::TRELRECEBIDAS_VENDEDOR(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_VENDEDOR"), QStringLiteral("CONTAS RECEBIDAS"), parent)
{
    // The third argument makes an unknown code show SEM CADASTRO in the name panel in place of the
    // warning.
    codigo(Cadastro::Vendedor, QStringLiteral("Vendedor"), QStringLiteral("SEM CADASTRO"));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

TRELRECEBIDAS_ATRASADO::TRELRECEBIDAS_ATRASADO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELRECEBIDAS_ATRASADO"), QStringLiteral("Recebidas com Atraso"), parent)
{
    datas(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    QLineEdit *e = adicionarEdit(QStringLiteral("txtDias"), QStringLiteral("Dias Atraso >="), QStringLiteral("ATRASO"));
    e->setText(QStringLiteral("30"));
    // adicionarEdit does not reach ordem_, so the edit is appended by hand; coming last, it
    // follows the final date and precedes cmdImprimir.
    emOrdem(e);
}

TRELSALDOFICHA_ANALITICO::TRELSALDOFICHA_ANALITICO(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELSALDOFICHA_ANALITICO"), QStringLiteral("Saldos"), parent)
{
    // Undoes the true set by the FormRelatorioReceber constructor, which has already run at this
    // point.
    setAguardeFica(false);
    semDatas();
}

TRELFicha::TRELFicha(QWidget *parent)
    : FormRelatorioReceber(QStringLiteral("TRELFicha"), QStringLiteral("Extrato Ficha"), parent)
{
    setAguardeFica(false);
    txtFicha = codigo(Cadastro::Ficha, QStringLiteral("Ficha"));
    pnl_cliente = new QLabel(Box);
    pnl_cliente->setObjectName(QStringLiteral("pnl_cliente"));
    pnl_cliente->setFrameShape(QFrame::Box);
    // Index 2 makes the label the third item of the box. With another kind of layout the cast
    // gives null and the label is left unplaced.
    if (auto *l = qobject_cast<QVBoxLayout *>(Box->layout()))
        l->insertWidget(2, pnl_cliente);
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
    setEnterImprime(true);
    // after a run that went to its end (the panel's own run comes first)
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { concluido(); });
}

// Reached from a click on cmdImprimir and from Enter on the final date. Testing Concluido keeps
// the message away after a run that was cut short.
void TRELFicha::concluido()
{
    if (Relatorio().Concluido)
        SB->showMessage(QStringLiteral("CONCLUIDO..."));
}

// A FichaSelecionada other than 0 presets the code. Nobody presses Enter in that case, so the name
// is looked up here; an unknown card leaves the panel empty without a warning, and pnl_cliente
// waits for Enter in FormKeyDown.
void TRELFicha::FormShow()
{
    FormRelatorioReceber<RelatorioFicha>::FormShow();
    if (FichaSelecionada != 0) {
        txtFicha->setText(QString::number(FichaSelecionada));
        painel(QStringLiteral("txtFicha"))->setText(painel_receber::NomeDoCodigo(Cadastro::Ficha, txtFicha->text()).value_or(QString()));
    }
}

bool TRELFicha::FormKeyDown(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier;
    if (enter && focusWidget() == txtFicha) {
        // Cleared before the lookup, so an unknown card does not leave the previous client on
        // screen.
        pnl_cliente->clear();
        const auto nome = painel_receber::NomeDoCodigo(Cadastro::Ficha, txtFicha->text());
        if (!nome) {
            painel(QStringLiteral("txtFicha"))->clear();
            Dialogs::Warning(QStringLiteral("Atenção: Ficha Não Encontrada !!!"));
            txtFicha->setFocus();
            // Keeps the key from the base handler, so the focus stays on the wrong code.
            return true;
        }
        Query q(&ConexaoDoFormulario(nullptr));
        // The LEFT JOIN keeps the row when the card's client is not in CLIENTE, so the client
        // number is still shown.
        q.setSQL(QStringLiteral("SELECT F.CLIENTE, C.RAZAO FROM FICHA F LEFT JOIN CLIENTE C ON C.CLIENTE = F.CLIENTE "
                                "WHERE F.EMPRESA = :EMPRESA AND F.FICHA = :FICHA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        // The conversion needs no check: NomeDoCodigo has just found a name for the same text, so
        // it is a whole number.
        q.setParam(QStringLiteral("FICHA"), txtFicha->text().trimmed().toInt());
        q.Open();
        if (!q.IsEmpty())
            pnl_cliente->setText(Zeros(q.value(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                                 + dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed());
    }
    // Noted before the base handler runs, since handling the key may move the focus away from
    // txtDTFinal.
    const bool imprime = enter && focusWidget() == txtDTFinal;
    const bool tratada = FormRelatorioReceber<RelatorioFicha>::FormKeyDown(e);
    if (imprime)
        concluido();
    return tratada;
}
