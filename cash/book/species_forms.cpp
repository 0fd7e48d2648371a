/*
 * Builds the species register and its search from definition structures handed to shared base
 * classes, and adds the behaviour particular to species. The register turns three codes into names
 * shown beside their fields, refreshed by signals of the data source. One of those codes, the
 * collection setup, also decides the bank: the copy runs when the record's state changes, when the
 * setup changes and again during validation. Lookups share one helper that answers with a null
 * value when no row is found. Both forms become available by name once RegistrarEspecies has run.
 */
#include "species_forms.h"

#include "cash_listing.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// The labels the yes/no fields offer. The code here writes and tests those columns as S or N, so
// neither label may be used in a comparison with the data.
const QStringList kSimNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};

// the first column of the row the statement finds (empty when none)
QVariant valorDe(Connection *conexao, const QString &sql, const QVariantMap &parametros)
{
    ::Query q(conexao);
    q.setSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    // Only the first column of the first row is read, so a statement passed here should select
    // just the value wanted. A null answer may mean no row or a null column; callers treat both as
    // not found.
    return q.IsEmpty() ? QVariant() : q.rows().front().front();
}

// Callers take only a result above zero as a code; zero and below stand for no code chosen.
long long inteiro(ClientDataSet &d, const char *coluna)
{
    return d.FieldByName(QString::fromLatin1(coluna)).AsInteger();
}

bool sim(ClientDataSet &d, const char *coluna)
{
    return d.FieldByName(QString::fromLatin1(coluna)).AsString() == QLatin1String("S");
}

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_ESPECIE::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_ESPECIE");
    d.titulo = QStringLiteral("PESQUISA ESPÉCIE");
    // every company's species
    d.sql = QStringLiteral("SELECT ESPECIE, DESCRICAO FROM ESPECIE WHERE DESCRICAO STARTING WITH :DESCRICAO "
                           "ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("ESPECIE");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.colunas = {{QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}};
    // The second text must equal the name under which RegistrarEspecies registers the form.
    d.cadastrar = [] { AbrirFormularioMenu(QStringLiteral("MNUEspecie"), QStringLiteral("TCADESPECIE")); };
    return d;
}

TPESQUISA_ESPECIE::TPESQUISA_ESPECIE(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---- register

std::vector<UsoRegistro> UsosDaCondicao(const QString &coluna)
{
    // The same `coluna` is applied to every table in this list, so a table may be added only if it
    // has both the species and the payment-plan column under the names the two registers pass.
    const struct {
        const char *tabela, *descricao;
    } tabelas[] = {{"EMPRESA", "empresas"},
                   {"CLIENTE", "clientes"},
                   {"TRANSPORTADOR", "transportadores"},
                   {"FORNECEDOR", "fornecedores"},
                   {"NATUREZA_VENDA", "naturezas de venda"},
                   {"NATUREZA_COMPRA", "naturezas de compra"},
                   {"PEDIDO", "pedidos"},
                   {"RECEBER", "contas a receber"},
                   {"CTE", "conhecimentos de transporte"},
                   {"OS", "ordens de serviço"}};
    std::vector<UsoRegistro> usos;
    for (const auto &t : tabelas)
        usos.push_back(UsadoEm(QString::fromLatin1(t.tabela), coluna, QString::fromUtf8(t.descricao)));
    return usos;
}

DefinicaoCadastro TCADESPECIE::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADESPECIE");
    d.titulo = QStringLiteral("MANUTENÇÃO DE ESPECIE");
    d.tabela = QStringLiteral("ESPECIE");
    d.chave = {QStringLiteral("ESPECIE")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_ESPECIE");
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_ESPECIE>(); };
    d.tituloListagem = QStringLiteral("LISTA DE ESPECIES");
    // the species is shared by every company: any company's row counts
    d.usos = UsosDaCondicao(QStringLiteral("ESPECIE"));
    // Added here and not in the shared list, because a table placed there would count for the
    // payment-plan register as well.
    d.usos.insert(d.usos.end(), {UsadoEm("RECEBER_BAIXA", "ESPECIE", "baixas de contas a receber"),
                                 UsadoEm("PAGAR", "ESPECIE", "contas a pagar"),
                                 UsadoEm("PAGAR_BAIXA", "ESPECIE", "baixas de contas a pagar"),
                                 UsadoEm("COMPRA", "ESPECIE", "pedidos de compra")});

    // The control name given here is the one Validar and FormKeyDown look up later through
    // controle(), so a renamed control has to be renamed there too.
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura,
                    const QStringList &itens = {}) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = largura;
        c.itens = itens;
        return c;
    };
    // a code field whose name is shown beside it
    auto comNome = [&](const char *controle, const char *coluna, const QString &rotulo, const char *nome) {
        // `nome` has to match a name that montarExibicao searches for, since the labels found
        // there are written to directly. The note begins as one blank and is filled by
        // atualizarExibicao.
        CampoCadastro c = campo(controle, coluna, rotulo, 70);
        c.dica = QStringLiteral("Pressione [F1]");
        c.nota = QStringLiteral(" ");
        c.nomeNota = QString::fromLatin1(nome);
        return c;
    };
    CampoCadastro codigo = campo("dbCodigo", "ESPECIE", QStringLiteral("Espécie"), 70);
    codigo.dica = QStringLiteral("Pressione [F1]");
    d.campos = {codigo,
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 380),
                campo("dbOperacao", "OPERACAO", QStringLiteral("Operação"), 60, {QStringLiteral("+"), QStringLiteral("-")}),
                campo("dbFinanceiro", "FINANCEIRO", QStringLiteral("Gerar Financeiro"), 80, kSimNao),
                campo("dbPagarComissao", "PAGAR_COMISSAO", QStringLiteral("Gerar Comissão"), 80, kSimNao),
                campo("dbComissao", "COMISSAO", QStringLiteral("% Comissão"), 80),
                campo("dbBaixa", "BAIXA", QStringLiteral("Aceitar Baixas"), 80, kSimNao),
                campo("dbLancarCaixa", "LANCAR_CAIXA", QStringLiteral("Lançar Conta Movimento"), 80, kSimNao),
                comNome("dbContaCorrente", "CONTA_CORRENTE", QStringLiteral("Conta Movimento"), "lblNomeConta"),
                campo("dbLancarCheque", "LANCAR_CHEQUE", QStringLiteral("Lançar Cheque"), 80, kSimNao),
                campo("dbSFV", "SFV", QStringLiteral("Força de Vendas"), 80, kSimNao),
                campo("dbPDV", "PDV", QStringLiteral("PDV"), 80, kSimNao),
                comNome("dbBanco", "BANCO", QStringLiteral("Banco"), "lblNomeBanco"),
                comNome("dbCobranca", "CODIGO_COBRANCA", QStringLiteral("Cobrança Registrada"), "lblNomeCobranca")};
    return d;
}

TCADESPECIE::TCADESPECIE(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) { montarExibicao(); }

TCADESPECIE::TCADESPECIE(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    // Called from the body because the labels it looks up are created by the base class, whose
    // constructor has finished by now.
    montarExibicao();
}

// Defined here, where ListagemCadastro is a complete type. The header only declares it, and the
// unique_ptr member could not be destroyed from there.
TCADESPECIE::~TCADESPECIE() = default;

void TCADESPECIE::montarExibicao()
{
    lblNomeConta = findChild<QLabel *>(QStringLiteral("lblNomeConta"));
    lblNomeBanco = findChild<QLabel *>(QStringLiteral("lblNomeBanco"));
    lblNomeCobranca = findChild<QLabel *>(QStringLiteral("lblNomeCobranca"));
    // Moving to another row refreshes the names only; it does not touch the bank, so browsing
    // leaves the records as they are.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarExibicao(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] {
        // a species altered takes its setup's bank, as a new one does
        bancoDaCobranca();
        atualizarExibicao();
    });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &campo) {
        // The bank is set before the labels are redrawn, so its name is already that of the new
        // bank. A change of BANCO does not lead back to bancoDaCobranca, so the two handlers
        // cannot call each other in a circle.
        if (campo == QLatin1String("CODIGO_COBRANCA"))
            bancoDaCobranca();
        if (campo == QLatin1String("CONTA_CORRENTE") || campo == QLatin1String("BANCO") ||
            campo == QLatin1String("CODIGO_COBRANCA"))
            atualizarExibicao();
    });
}

void TCADESPECIE::atualizarExibicao()
{
    ClientDataSet &d = Dados();
    // During Insert the dataset may still count as empty although a record is being typed, so that
    // state is accepted separately. With no row at all the three codes become 0, which blanks the
    // labels without running a query.
    const bool comLinha = d.Active() && (!d.IsEmpty() || d.State() == DataSetState::Insert);
    Connection *c = Consulta().connection();
    const long long conta = comLinha ? inteiro(d, "CONTA_CORRENTE") : 0;
    const long long banco = comLinha ? inteiro(d, "BANCO") : 0;
    const long long cobranca = comLinha ? inteiro(d, "CODIGO_COBRANCA") : 0;
    lblNomeConta->setText(conta > 0 ? NomeProprio(dbvalue::toString(valorDe(
                                          c, QStringLiteral("SELECT DESCRICAO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                                          {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("CODIGO"), conta}})))
                                    : QString());
    // A bank is found by its code alone, while the account and the collection setup are looked up
    // within the working company. The same species can therefore show different names beside those
    // two when another company is at work.
    lblNomeBanco->setText(banco > 0 ? dbvalue::toString(valorDe(c, QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"),
                                                                {{QStringLiteral("BANCO"), banco}}))
                                    : QString());
    lblNomeCobranca->setText(
        cobranca > 0 ? dbvalue::toString(valorDe(
                           c, QStringLiteral("SELECT DESCRICAO FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO"),
                           {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("CODIGO"), cobranca}}))
                     : QString());
}

void TCADESPECIE::bancoDaCobranca()
{
    ClientDataSet &d = Dados();
    // The state signal also fires when editing ends, and a field may be written only while the
    // record is being edited or inserted.
    if (d.State() != DataSetState::Edit && d.State() != DataSetState::Insert)
        return;
    const long long cobranca = inteiro(d, "CODIGO_COBRANCA");
    // Without a collection setup the bank stays as the user typed it.
    if (cobranca <= 0)
        return;
    const QVariant banco =
        valorDe(Consulta().connection(),
                QStringLiteral("SELECT BANCO FROM BOLETO WHERE EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO"),
                {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("CODIGO"), cobranca}});
    Field &f = d.FieldByName(QStringLiteral("BANCO"));
    // A setup that is not found, or that has no bank, leaves the present one alone. Otherwise the
    // field is written only if it differs: with BANCO 5 and a setup of bank 9, the first call
    // writes 9 and a second call writes nothing, so repeated calls cause no further field changes.
    if (!dbvalue::isNull(banco) && f.AsInteger() != dbvalue::toInt(banco))
        f.setAsInteger(dbvalue::toInt(banco));
}

void TCADESPECIE::NovoRegistro(ClientDataSet &dados)
{
    auto texto = [&](const char *coluna, const char *valor) {
        dados.FieldByName(QString::fromLatin1(coluna)).setAsString(QString::fromLatin1(valor));
    };
    // The row records the company that created it, although the search and the list do not filter
    // by it.
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    texto("OPERACAO", "+");
    texto("PAGAR_COMISSAO", "S");
    texto("BAIXA", "S");
    // With this and PDV at N, a new species can be saved without a movement account; Validar asks
    // for one as soon as either is turned on.
    texto("LANCAR_CAIXA", "N");
    texto("FINANCEIRO", "S");
    texto("PDV", "N");
    texto("SFV", "N");
    dados.FieldByName(QStringLiteral("COMISSAO")).setAsDecimal(Decimal());
}

bool TCADESPECIE::Validar()
{
    // Permission comes first, so a user without it gets no query and no warning about the account.
    if (!PermissaoAlterar())
        return false;
    ClientDataSet &d = Dados();
    if (sim(d, "LANCAR_CAIXA") || sim(d, "PDV")) {
        const Field &conta = d.FieldByName(QStringLiteral("CONTA_CORRENTE"));
        // An empty account fails without a query. An account number that exists only in another
        // company fails too, because the lookup is limited to the working company.
        const bool existe =
            !conta.IsNull() &&
            !dbvalue::isNull(valorDe(Consulta().connection(),
                                     QStringLiteral("SELECT CODIGO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                                     {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("CODIGO"), conta.AsInteger()}}));
        if (!existe) {
            Dialogs::Warning(QStringLiteral("Atenção: Informe a Conta Corrente !!!"));
            // The warning is shown before the focus moves, so the user returns from it straight to
            // the field to fill in.
            if (QWidget *w = controle(QStringLiteral("dbContaCorrente")))
                w->setFocus();
            return false;
        }
    }
    // A last pass before the record is accepted: a bank typed over after the setup was chosen is
    // replaced by the setup's own bank.
    bancoDaCobranca();
    return true;
}

void TCADESPECIE::Listagem()
{
    // The listing is kept in a member so that Impresso can hand out its document after printing. A
    // new run replaces the previous listing, and pointers obtained from that one are no longer
    // valid.
    listagem_ = std::make_unique<ListagemCadastro>();
    ListagemCadastro &l = *listagem_;
    l.Titulo = definicao().tituloListagem;
    l.EstiloAntigo = true;
    // The heading is plain text aligned by blanks with the positions in ColunasDetalhe: ESPECIE
    // takes 7 characters and 3 blanks, so DESCRICAO starts at 11, as its column does. Moving a
    // column means changing both.
    l.Colunas = QStringLiteral("ESPECIE   DESCRICAO                        OPERACAO   COMISSAO                                 ");
    l.SQL = QStringLiteral("SELECT * FROM ESPECIE ORDER BY DESCRICAO");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("ESPECIE"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11),
                        ColunaRelatorio::texto(QStringLiteral("OPERACAO"), 45),
                        ColunaRelatorio::valor(QStringLiteral("COMISSAO"), 60, QStringLiteral("##0"))};
    l.Limite = 60; // a new page once the line passes 59
    ImprimirListagemCaixa(l, Consulta().connection());
}

const ReportDocument *TCADESPECIE::Impresso() const
{
    // Null until a list has been printed. The document belongs to the form, so it must not be
    // deleted or kept beyond the next Listagem.
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

void TCADESPECIE::escolher(const QString &pesquisa, const QString &coluna)
{
    // The leading :: is needed because the base class has a member of the same name that would
    // hide the global function.
    const QString codigo = ::AbrirPesquisa(pesquisa);
    activateWindow(); // the register's keys work again once the search is gone
    if (!codigo.isEmpty())
        Dados().FieldByName(coluna).setAsInteger(codigo.toLongLong());
}

bool TCADESPECIE::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool editando = Dados().State() == DataSetState::Edit || Dados().State() == DataSetState::Insert;
    // F1 depends on focus and state: on the code field it searches species only while no edit is
    // open, and on the three lookup fields it searches only during an edit. Any other combination
    // falls through to the base class.
    if (e->key() == Qt::Key_F1) {
        if (foco == controle(QStringLiteral("dbCodigo")) && !editando) {
            CadastroBase::AbrirPesquisa();
            return true;
        }
        const struct {
            const char *controle, *pesquisa, *coluna;
        } buscas[] = {{"dbContaCorrente", "TPESQUISA_CONTA_CORRENTE", "CONTA_CORRENTE"},
                      {"dbBanco", "TPESQUISA_BANCO", "BANCO"},
                      {"dbCobranca", "TPESQUISA_BOLETO", "CODIGO_COBRANCA"}};
        for (const auto &b : buscas) {
            // The test of `foco` matters because controle() may find nothing: two null pointers
            // would compare equal and open a search with no field focused.
            if (editando && foco && foco == controle(QString::fromLatin1(b.controle))) {
                // Done before the search opens, so that the code picked is the last value written
                // to the field and typed text does not replace it.
                FieldDataLink::UpdateRecord(DATASOURCE);
                escolher(QString::fromLatin1(b.pesquisa), QString::fromLatin1(b.coluna));
                return true;
            }
        }
    }
    return CadastroBase::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarEspecies()
{
    // The choice is made each time the form is opened, not at registration, so registering before
    // the main data module exists does no harm. Without that module the form works on a query and
    // dataset of its own.
    FormRegistry::registrar(QStringLiteral("TCADESPECIE"), []() -> Form * {
        // the main data module's species, which the document forms read too
        if (VIVudorov)
            return new TCADESPECIE(VIVudorov->SQL_ESPECIE, VIVudorov->ESPECIE);
        return new TCADESPECIE;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ESPECIE"), [] { return new TPESQUISA_ESPECIE; });
}
