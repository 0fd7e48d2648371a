/*
 * Maintains the fiscal transactions of the working company. A new row gets a consistent set of
 * defaults, Validar checks the operation against the direction and then the accounts, and the
 * audit step copies the direction into the stock column. Whenever the row on show changes, its
 * code goes to the shared TributacaoTransacao. EmpresaAtual limits the numbering, the account
 * lookup, the listing and the check before a deletion, which is refused while tax sets use the
 * code.
 */
#include "fiscal_transaction_forms.h"

#include "tax_listing.h"
#include "tax_searches.h"
#include "tax_set_store.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>

namespace {

// Caption and tab are read as UTF-8 because they carry accents; control and column names are plain
// ASCII.
CampoCadastro escolha(const char *controle, const char *coluna, const char *rotulo, const char *aba, QStringList itens)
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), 200};
    c.aba = QString::fromUtf8(aba);
    c.itens = std::move(itens);
    return c;
}

// the account of the company's chart, when posting to accounting
bool contaExiste(::Query &q, const QVariant &conta)
{
    // The caller's query is reused, so it is closed before its text is replaced and again after
    // reading. The count yields one row even when nothing matches. A null account is looked up as
    // 0 and so passes only if the chart has a code 0.
    q.Close();
    q.setSQL(QStringLiteral("select count(*) as N from PLANO_CONTAS where EMPRESA = :EMPRESA and CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CODIGO"), conta.isNull() ? QVariant(0) : conta);
    q.Open();
    const bool existe = dbvalue::toInt(q.value(QStringLiteral("N"))) > 0;
    q.Close();
    return existe;
}

} // namespace

DefinicaoCadastro TCADTRANSACAO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADTRANSACAO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE TRANSAÇÃO");
    d.tabela = QStringLiteral("TRANSACAO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("TRANSACAO")};
    // Reads the working company at each call, so a later change of company is followed.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.auditoria = ColunasAuditoria::padrao();
    d.aplicaDireitos = false;
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações antes de Sair !");
    // In this and the other choice lists the first character of each item is the code the rest of
    // the class works with: S or N, E or S, 1 to 3 and 5 to 7.
    const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // One spelling for the tab, since its fields are grouped by this text.
    const char *tr = "Transação";
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("TRANSACAO"), QStringLiteral("Código"), 70};
    codigo.aba = QString::fromUtf8(tr);
    CampoCadastro descricao{QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400};
    descricao.aba = QString::fromUtf8(tr);
    CampoCadastro debito{QStringLiteral("dbContaDebito"), QStringLiteral("CONTA_DEBITO"), QStringLiteral("Conta Débito"), 90};
    debito.aba = QStringLiteral("Contabilidade");
    debito.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro credito{QStringLiteral("dbContaCredito"), QStringLiteral("CONTA_CREDITO"), QStringLiteral("Conta Crédito"), 90};
    credito.aba = QStringLiteral("Contabilidade");
    credito.dica = debito.dica;
    d.campos = {
        codigo,
        descricao,
        escolha("dbTipo", "TIPO", "Tipo", tr, {QStringLiteral("ENTRADA"), QStringLiteral("SAÍDA")}),
        escolha("dbTipoOperacao", "TIPO_OPERACAO", "Operação", tr,
                {QStringLiteral("1 - Entrada Estadual"), QStringLiteral("2 - Entrada Interestadual"),
                 QStringLiteral("3 - Entrada Exterior / Importação"), QStringLiteral("5 - Saída Estadual"),
                 QStringLiteral("6 - Saída Interestadual"), QStringLiteral("7 - Saída Exterior / Exportação")}),
        escolha("dbAtiva", "ATIVA", "Situação", tr, {QStringLiteral("S - Ativa"), QStringLiteral("N - Inativa")}),
        debito,
        credito,
        escolha("dbContabilizar", "CONTABILIZAR", "Lançamento na contabilidade ?", "Contabilidade", simNao),
        escolha("dbEstoque", "ESTOQUE", "Movimentação Física do Produto", "Estoque", simNao),
        escolha("dbValidarEstoque", "VALIDAR_ESTOQUE", "Bloquear Saida de Produto Com Estoque Insuficiente", "Estoque", simNao),
        escolha("dbSFV", "SFV", "Enviar para o rovozez Avudeze", "Android", simNao),
    };
    // The code is numbered by the form, so typing begins at the description.
    d.focoNovo = QStringLiteral("dbDescricao");
    d.pesquisa = [] { return CriarPesquisaFiscal(QStringLiteral("TPESQUISA_TRANSACAO")); };
    d.tituloListagem = QStringLiteral("LISTA DE TRANSACAO");
    return d;
}

// Works on a query and dataset handed in by the caller; the other constructor passes none to the
// base. Both need the same connection, or the code on show would not be handed on.
TCADTRANSACAO::TCADTRANSACAO(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { entregar(); });
}

TCADTRANSACAO::TCADTRANSACAO(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { entregar(); });
}

// Defined here and not in the header, where ListagemCadastro is only declared: unique_ptr needs
// the complete type to delete it.
TCADTRANSACAO::~TCADTRANSACAO() = default;

void TCADTRANSACAO::entregar()
{
    // the transaction on show is the one a tax set started next takes
    const long long t = Dados().Active() ? dbvalue::toInt(Dados().value(QStringLiteral("TRANSACAO"))) : 0;
    // A closed dataset or a row still without a code gives 0, and the code handed over before is
    // then kept, not cleared.
    if (t > 0)
        TributacaoTransacao = QString::number(t);
}

void TCADTRANSACAO::Manutencao(ClientDataSet &dados, int tag)
{
    // The base runs first, so for tag 2 the code handed on is that of the row it leaves on show.
    CadastroBase::Manutencao(dados, tag);
    if (tag == 2)
        entregar();
}

bool TCADTRANSACAO::FormCloseQuery()
{
    if (editando()) {
        if (Dialogs::Confirm(avisoSair())) {
            // Must come before the checks, because Validar reads the dataset and not the controls.
            FieldDataLink::UpdateRecord(DATASOURCE);
            // Grava runs only when Validar passes; if either fails, false keeps the form open with
            // the edit still there.
            if (!Validar() || !Grava())
                return false;
        } else {
            Dados().Cancel();
            AtualizarBotoes();
        }
    }
    return Form::FormCloseQuery();
}

void TCADTRANSACAO::NovoRegistro(ClientDataSet &ds)
{
    // The values depend on one another: TIPO "S" with operation "5" passes Validar, and
    // ESTOQUE_MOVIMENTO has the same letter as TIPO. Change them together.
    const auto put = [&](const char *c, const char *v) { ds.FieldByName(QString::fromLatin1(c)).setAsString(QString::fromLatin1(v)); };
    put("ESTOQUE", "N");
    put("ESTOQUE_MOVIMENTO", "S");
    put("TIPO", "S");
    put("TIPO_OPERACAO", "5");
    put("ATIVA", "S");
    put("VALIDAR_ESTOQUE", "N");
    put("CONTABILIZAR", "N");
    put("SFV", "N");
}

bool TCADTRANSACAO::Validar()
{
    // Runs the cheap check first and goes to the database only for a transaction posted to
    // accounting. Each refusal shows one message, moves the focus to the control concerned and
    // returns false.
    ClientDataSet &ds = Dados();
    const QString tipo = dbvalue::toString(ds.value(QStringLiteral("TIPO"))).trimmed();
    const QString operacao = dbvalue::toString(ds.value(QStringLiteral("TIPO_OPERACAO"))).trimmed();
    // Whatever is not "E" is treated as an exit, an empty type included. So "E" with operation "5"
    // is looked for in "123" and refused, while "S" with "5" is found in "567".
    const QString digitos = tipo == QLatin1String("E") ? QStringLiteral("123") : QStringLiteral("567");
    // The length test is needed because contains() looks for a substring: an empty operation would
    // be found in any text, and "12" in "123".
    if (operacao.size() != 1 || !digitos.contains(operacao)) {
        Dialogs::Information(tipo == QLatin1String("E")
                                 ? QStringLiteral("Atenção: Transação de Entrada deverá ser Estadual (1), Interestadual (2) ou Exterior (3) !!!")
                                 : QStringLiteral("Atenção: Transação de Saída deverá ser Estadual (5), Interestadual (6) ou Exterior (7) !!!"));
        if (QWidget *w = controle(QStringLiteral("dbTipoOperacao")))
            w->setFocus();
        return false;
    }
    // Without posting to accounting the accounts may stay empty or unknown.
    if (dbvalue::toString(ds.value(QStringLiteral("CONTABILIZAR"))).trimmed() != QLatin1String("S"))
        return true;
    const struct {
        const char *coluna, *controle, *aviso;
    } contas[] = {{"CONTA_DEBITO", "dbContaDebito", "Conta Débito Não Localizada !!!"},
                  {"CONTA_CREDITO", "dbContaCredito", "Conta Crédito Não Localizada !!!"}};
    // Debit is checked before credit and the loop stops at the first one missing, so with both
    // wrong the user is told about the credit account only after mending the debit one.
    for (const auto &c : contas) {
        if (contaExiste(Query, ds.value(QString::fromLatin1(c.coluna))))
            continue;
        Dialogs::Information(QString::fromUtf8(c.aviso));
        // The account fields are on their own tab, which is brought forward before the focus is
        // set; otherwise the message would point at a field out of sight.
        if (PageControl)
            PageControl->setCurrentWidget(pagina(QStringLiteral("Contabilidade")));
        if (QWidget *w = controle(QString::fromLatin1(c.controle)))
            w->setFocus();
        return false;
    }
    return true;
}

void TCADTRANSACAO::CarimbarAuditoria(ClientDataSet &ds)
{
    // the stock moves the way the transaction goes
    ds.FieldByName(QStringLiteral("ESTOQUE_MOVIMENTO")).setValue(ds.value(QStringLiteral("TIPO")));
    // The copy is made before the base adds its stamps and replaces the "S" given by NovoRegistro,
    // so an entry ends with "E" in both columns.
    CadastroBase::CarimbarAuditoria(ds);
}

bool TCADTRANSACAO::FormKeyDown(QKeyEvent *e)
{
    // Taken before the search opens, since that window may move the focus; w later tells which of
    // the two accounts receives the answer.
    QWidget *w = focusWidget();
    if (e->key() == Qt::Key_F1 && editando() &&
        (w == controle(QStringLiteral("dbContaDebito")) || w == controle(QStringLiteral("dbContaCredito")))) {
        const QString conta = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
        activateWindow();
        // An empty answer means nothing was picked, and the account stays as it was.
        if (!conta.isEmpty())
            Dados()
                .FieldByName(w == controle(QStringLiteral("dbContaDebito")) ? QStringLiteral("CONTA_DEBITO")
                                                                             : QStringLiteral("CONTA_CREDITO"))
                .setAsString(conta);
        // The key is used up even when nothing was picked, so the base does not act on the same
        // F1.
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADTRANSACAO::Listagem()
{
    DefinicaoListagemFiscal d;
    d.titulo = definicao().tituloListagem;
    d.colunas = QStringLiteral("CODIGO DESCRICAO");
    d.sql = QStringLiteral("SELECT TRANSACAO, DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA ORDER BY DESCRICAO");
    d.parametros = {{QStringLiteral("EMPRESA"), EmpresaAtual}};
    d.detalhe = {{QStringLiteral("TRANSACAO"), -1, 1, ColunaRelatorio::Tipo::Zeros, 3}, {QStringLiteral("DESCRICAO"), -1, 6}};
    d.empresaComCodigo = true;
    // Kept in the member so that the printed document outlives this call. The next listing
    // replaces it and destroys the old one.
    listagem_ = ImprimirListagemFiscal(*Consulta().connection(), d);
}

const ReportDocument *TCADTRANSACAO::Impresso() const
{
    // Null until a first listing has been made. The document belongs to listagem_, so the pointer
    // must not be kept past the next listing or the life of the form.
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

void TCADTRANSACAO::Excluir(ClientDataSet &dados)
{
    const int codigo = int(dbvalue::toInt(dados.value(QStringLiteral("TRANSACAO"))));
    // Any count other than zero stops here, with the number shown to the user; the base deletes
    // only when no tax set of this company uses the code.
    if (const int n = ConjuntosDaTransacao(*Consulta().connection(), EmpresaAtual, codigo)) {
        Dialogs::Information(AvisoEmUso(QStringLiteral("A Transação"), n));
        return;
    }
    CadastroBase::Excluir(dados);
}
