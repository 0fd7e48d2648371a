/*
 * Builds the input panels of the cash reports. Each constructor lays out its code edit, if it has
 * one, and then its dates, while codigoCaixa ties a code edit to its search form and to the query
 * that finds the code's name. One table indexed by Cadastro supplies both the search form and the
 * SQL, and RetornoPesquisa carries the search's pick back. codigoCaixa is a template member
 * defined here, so calls from another source file would need an explicit instantiation to link.
 */
#include "cash_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace painel_caixa {

namespace {

struct DefCadastro {
    const char *pesquisa, *sql;
};

// Indexed by int(Cadastro), so the rows must keep the enum's order: Conta, Plano, Custo. Each SQL
// binds EMPRESA and CODIGO and selects a single column, which NomeDoCodigo reads as the name.
const DefCadastro kCadastros[] = {
    {"TPESQUISA_CONTA_CORRENTE", "SELECT DESCRICAO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"},
    {"TPESQUISA_PLANO_CONTAS_CAIXA", "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"},
    {"TPESQUISA_CENTRO_CUSTO", "SELECT DESCRICAO FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"},
};

} // namespace

std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo)
{
    bool ok = false;
    // toInt sets ok to false for empty text, for letters and for a number too large for an int,
    // such as 3000000000. These end as nullopt without a query.
    const int v = codigo.trimmed().toInt(&ok);
    if (!ok || !VIVudorov)
        return std::nullopt;
    FonteBancoDados fonte(&ConexaoDoFormulario(nullptr));
    const ReportTable t = fonte.abrir({QString::fromLatin1(kCadastros[int(c)].sql),
                                       {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("CODIGO"), v}}});
    if (t.linhas.empty())
        return std::nullopt;
    // A code that exists with a blank name gives an empty string, which callers can tell apart
    // from the nullopt of a missing code.
    return dbvalue::toString(t.linhas.front().front()).trimmed();
}

} // namespace painel_caixa

template <class R>
QLineEdit *FormRelatorioCaixa<R>::codigoCaixa(painel_caixa::Cadastro c, const QString &edit, const QString &painel,
                                             const QString &rotulo, const QString &parametro,
                                             const QString &painelNaoLocalizado, bool sempreMostra)
{
    CodigoRelatorio def;
    def.edit = edit;
    def.painel = painel;
    def.rotulo = rotulo;
    def.parametro = parametro;
    // An empty edit does not stand for every code: the run refuses a code that is not a whole
    // number.
    def.vazioTodos = false;
    def.painelNaoLocalizado = painelNaoLocalizado;
    def.avisoNaoLocalizado.clear(); // nothing is shown: the panel says it
    // The form name is copied into the lambda because the lambda outlives this call.
    // RetornoPesquisa is cleared first, so a search closed without a pick returns an empty string
    // and not the pick of an earlier search.
    def.pesquisa = [form = QString::fromLatin1(painel_caixa::kCadastros[int(c)].pesquisa)] {
        RetornoPesquisa.clear();
        AbrirFormulario(form);
        return RetornoPesquisa;
    };
    if (sempreMostra) // the name, or an empty panel, and the focus moves on
        def.consulta = [c](const QString &cod) -> std::optional<QString> {
            // value_or turns the nullopt of an unknown code into an empty name, so this query
            // never reports a code as missing.
            return painel_caixa::NomeDoCodigo(c, cod).value_or(QString());
        };
    else
        def.consulta = [c](const QString &cod) { return painel_caixa::NomeDoCodigo(c, cod); };
    QLineEdit *e = this->adicionarCodigo(def);
    this->emOrdem(e);
    return e;
}

TRELEXTRATOCONTACORRENTE::TRELEXTRATOCONTACORRENTE(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELEXTRATOCONTACORRENTE"), QStringLiteral("Extrato - Conta Corrente"), parent)
{
    txtConta = codigoCaixa(painel_caixa::Cadastro::Conta, QStringLiteral("txtConta"), QStringLiteral("pnl_conta"),
                           QStringLiteral("Conta"), QStringLiteral("CONTA"), QStringLiteral("SEM CADASTRO"));
    // Ten characters can still hold a number above 2147483647, for which NomeDoCodigo finds no
    // name.
    txtConta->setMaxLength(10);
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"), QStringLiteral("txtDTInicial"), QStringLiteral("txtDTFinal"));
}

TRELCAIXADIARIO::TRELCAIXADIARIO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELCAIXADIARIO"), QStringLiteral("Lançamentos"), parent)
{
    setCaption(QStringLiteral("FECHAMENTO DE CAIXA"));
    datas(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("txtDTInicial"),
          QStringLiteral("txtDTFinal"));
    semBotoes();
}

TRELCAIXA_FECHAMENTO::TRELCAIXA_FECHAMENTO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELCAIXA_FECHAMENTO"), QStringLiteral("Caixa Diário"), parent)
{
    setUmaData(QStringLiteral("txtData"), QStringLiteral("Data"));
    emOrdem(txtDTInicio);
}

TRELCAIXA_PLANO::TRELCAIXA_PLANO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELCAIXA_PLANO"), QStringLiteral("Caixa - Contas Movimento"), parent)
{
    txtPlano = codigoCaixa(painel_caixa::Cadastro::Plano, QStringLiteral("txtPlano"), QStringLiteral("pnl_descricao"),
                           QStringLiteral("Plano Contas"), QStringLiteral("PLANO"));
    datas(QStringLiteral("Periodo"), QStringLiteral("Até"));
}

bool TRELCAIXA_PLANO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && focusWidget() == txtPlano) {
        FormRelatorioCaixa::FormKeyDown(e);
        // The base handler must run first, as the lookup uses the text the edit holds after the
        // search. A blank RetornoPesquisa means nothing was picked, and the panel then keeps its
        // text, as it does when the code has no name.
        if (!RetornoPesquisa.trimmed().isEmpty())
            if (const auto nome = painel_caixa::NomeDoCodigo(painel_caixa::Cadastro::Plano, txtPlano->text()))
                painel(QStringLiteral("txtPlano"))->setText(*nome);
        return true;
    }
    return FormRelatorioCaixa::FormKeyDown(e);
}

TRELCAIXA_CCUSTO::TRELCAIXA_CCUSTO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELCAIXA_CCUSTO"), QStringLiteral("RELATÓRIO - CENTRO CUSTOS"), parent)
{
    setCaption(QStringLiteral("CENTRO DE CUSTOS"));
    txtCodigo = codigoCaixa(painel_caixa::Cadastro::Custo, QStringLiteral("txtCodigo"), QStringLiteral("pnl_custo"),
                            QStringLiteral("C. CUSTO"), QStringLiteral("CUSTO"), QString(), true);
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRELBALANCO::TRELBALANCO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELBALANCO"), QStringLiteral("Balanço"), parent)
{
    datas(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
}

TRELPREVISAOFINANCEIRA::TRELPREVISAOFINANCEIRA(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELPREVISAOFINANCEIRA"), QStringLiteral("PREVISAO FINANCEIRA"), parent)
{
    datas(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"), QStringLiteral("txtDTInicial"), QStringLiteral("txtDTFinal"));
    setEnterImprime(true);
    // The lambda keeps a raw pointer to the form, which holds because the form owns the report
    // that calls it.
    Relatorio().OnStatus = [this](const QString &t) { SB->showMessage(t); };
}

TRELMAPAFINANCEIRO::TRELMAPAFINANCEIRO(QWidget *parent)
    : FormRelatorioCaixa(QStringLiteral("TRELMAPAFINANCEIRO"), QStringLiteral("Mapa Financeiro"), parent)
{
    setCaption(QStringLiteral("MOVIMENTO DIARIO"));
    // The single day is held in the start date, which the map's queries read through DataInicio().
    setUmaData(QStringLiteral("txtData"), QStringLiteral("Dia"));
    emOrdem(txtDTInicio);
    semBotoes();
    Relatorio().OnStatus = [this](const QString &t) { SB->showMessage(t); };
}
