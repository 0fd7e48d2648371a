/*
 * Edits the tax sets in CONJUNTO_TRIBUTACAO: a list of field definitions drives the inherited
 * register, and the class adds the rules around it. Showing the form reads the company's regime
 * and its defaults, takes the set named by the Tributacao globals and opens it. Enter on some
 * fields fills in others from the transaction, the rate or the states, and F1 opens a field's
 * search. Validar judges the record and Grava writes it, both numbering and accumulator rows
 * inside one transaction. TipoTransacao and DigitoCFOP are shared globals that atualizarNomes
 * refreshes from the transaction on screen, so the CFOP check depends on that having run.
 */
#include "tax_set_forms.h"

#include "ibscbs_rules.h"
#include "tax_set_replication_form.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Builds one field entry for definicao. Control and column names are read as Latin-1, while the
// label and the page title are read as UTF-8 because they carry accents; an accented control name
// would therefore come out wrong.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, const char *aba, int largura = 90,
                    QStringList itens = {}, int tamanhoValor = 1)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.aba = QString::fromUtf8(aba);
    c.largura = largura;
    c.itens = std::move(itens);
    c.tamanhoValor = tamanhoValor;
    return c;
}

// An entry with no column and no label, marked as the form's own. The constructor fetches it with
// controle() and fills it with labels or buttons.
CampoCadastro painel(const char *controle, const char *aba)
{
    CampoCadastro c = campo(controle, "", "", aba);
    c.proprio = true;
    c.largura = 0;
    return c;
}

// Takes the entry by value and returns the changed copy, so it can wrap a campo() call directly
// inside the field list.
CampoCadastro leitura(CampoCadastro c)
{
    c.somenteLeitura = true;
    return c;
}

// Converts the literals as UTF-8 so that the accents of the option texts survive.
QStringList linhas(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *s : l)
        r << QString::fromUtf8(s);
    return r;
}

// Built once at the first call and kept for the life of the program, so the returned reference
// stays valid. The other option lists work the same way.
const QStringList &origensProduto()
{
    static const QStringList l = linhas({
        "0 - Nacional, exceto as indicadas nos códigos 3 a 5",
        "1 - Estrangeira - Importação direta, exceto a indicada no código 6",
        "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7",
        "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% (quarenta por cento)",
        "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que "
        "tratam o Decreto-Lei nº 288/67, e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11 . 4 8 4 / 0 7",
        "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% (quarenta por cento)",
        "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista de Resolução CAMEX",
        "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista de Resolução CAMEX”",
    });
    return l;
}

const QStringList &modalidadesSt()
{
    static const QStringList l = linhas({"0 - Preço tabelado ou máximo sugerido", "1 - Lista Negativa (valor)",
                                         "2 - Lista Positiva (valor)", "3 - Lista Neutra (valor)",
                                         "4 - Margem Valor Agregado (%)", "5 - Pauta (valor)"});
    return l;
}

// The blank first entry lets a set have no table. The number has to stay at the start of each
// text, because pesquisarCampo cuts the leading characters of the column to name the table to the
// search.
const QStringList &tabelasRfb()
{
    static const QStringList l = linhas({
        "",
        "4.3.09    -   ALÍQUOTAS DE CRÉDITOS PRESUMIDOS DA AGROINDÚSTRIA",
        "4.3.10    -   PRODUTOS SUJEITOS À INCIDÊNCIA MONOFÁSICA DA CONTRIBUIÇÃO SOCIAL – ALÍQUOTAS DIFERENCIADAS (CST 02 E 04)",
        "4.3.11    -   PRODUTOS SUJEITOS À INCIDÊNCIA MONOFÁSICA DA CONTRIBUIÇÃO SOCIAL – ALÍQUOTAS POR UNIDADE DE MEDIDA PRODUTO(CST 03 E 04)",
        "4.3.12    -   PRODUTOS SUJEITOS À SUBSTITUIÇÃO TRIBUTÁRIA DA CONTRIBUIÇÃO SOCIAL (CST 05)",
        "4.3.13    -   PRODUTOS SUJEITOS À ALÍQUOTA ZERO DA CONTRIBUIÇÃO SOCIAL (CST 06)",
        "4.3.14    -   OPERAÇÕES COM ISENÇÃO DA CONTRIBUIÇÃO SOCIAL (CST 07)",
        "4.3.15    -   OPERAÇÕES SEM INCIDÊNCIA DA CONTRIBUIÇÃO SOCIAL (CST 08)",
        "4.3.16    -   OPERAÇÕES COM SUSPENSÃO DA CONTRIBUIÇÃO SOCIAL (CST 09)",
        "4.3.17    -   OUTROS PRODUTOS E OPERAÇÕES SUJEITOS À ALÍQUOTAS DIFERENCIADAS (CST 02)",
    });
    return l;
}

const QStringList &tiposCalculo()
{
    static const QStringList l = {QStringLiteral("0 - Percentual"), QStringLiteral("1- Valor")};
    return l;
}

// the search of each field that F1 opens, and the column the pick goes to
struct PesquisaCampo {
    const char *controle, *pesquisa, *coluna;
};
// pesquisarCampo walks this table by control name, so each name must match one in definicao. The
// two RFB fields are not here because their search answers through two globals instead of one
// returned text.
const PesquisaCampo kPesquisas[] = {
    {"dbTransacao", "TPESQUISA_TRANSACAO", "TRANSACAO"},
    {"dbCFOP", "TPESQUISA_CFOP_TRANSACAO", "CFOP"},
    {"dbAliquota", "TPESQUISA_ALIQUOTA", "ALIQUOTA"},
    {"dbCST_ICMS", "TPESQUISA_ST", "CST_ICMS"},
    {"dbOrigem", "TPESQUISA_ESTADO", "UF_ORIGEM"},
    {"dbDestino", "TPESQUISA_ESTADO", "UF_DESTINO"},
    {"dbCST_PIS", "TPESQUISA_PIS", "CST_PIS"},
    {"dbCST_COFINS", "TPESQUISA_COFINS", "CST_COFINS"},
    {"dbCST_IPI", "TPESQUISA_IPI", "CST_IPI"},
    {"dbMensagem", "TPESQUISA_MENSAGEM", "MENSAGEM"},
};

} // namespace

// Describes the register to the base class. The control names given here are looked up as text by
// the constructor, kPesquisas, focarCampo and FormKeyDown; a name changed only here makes those
// lookups miss without any error.
DefinicaoCadastro TfrmCadConjuntoTributacao::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadConjuntoTributacao");
    d.titulo = QStringLiteral("MANUTENÇÃO - CONJUNTOS DE TRIBUTAÇÃO");
    d.tabela = QStringLiteral("CONJUNTO_TRIBUTACAO");
    // The order matters: AbrirConjunto and novo pass their key values by position as company,
    // transaction, group and set.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("TRANSACAO"), QStringLiteral("GRUPO"),
               QStringLiteral("CONJUNTO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // numbered by the form (per company and group), again inside the save
    d.codigo = ModoCodigo::Digitado;
    d.auditoria = ColunasAuditoria::padrao();
    d.avisoSair = QStringLiteral("Atenção: Grave as informações !");
    d.comConsultar = false;
    d.comImprimir = false;
    // Rights are decided by this form itself: direitos, Manutencao and Grava all ask
    // PodeAlterarConjuntos.
    d.aplicaDireitos = false;
    // A function rather than a fixed list, so the working company is read when the key is asked
    // for and not when the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual, 0, 0}; };
    d.focoNovo = QStringLiteral("dbTransacao");
    // The page titles, held once so that all fields of a page carry exactly the same text.
    const char *conj = "Conjunto", *icms = "ICMS", *pis = "PIS/COFINS", *ipi = "IPI", *st = "Substituição Tributária",
               *ibscbs = "IBS/CBS";
    d.campos = {
        campo("dbTransacao", "TRANSACAO", "Transação", conj, 70),
        painel("pnNomes", conj),
        leitura(campo("dbGrupo", "GRUPO", "Grupo/Gênero", conj, 70)),
        leitura(campo("dbCodigo", "CONJUNTO", "Conjunto", conj, 70)),
        campo("dbOrigem", "UF_ORIGEM", "UF Origem", conj, 40),
        campo("dbDestino", "UF_DESTINO", "UF Destino", conj, 40),
        campo("dbDescricao", "DESCRICAO", "Descrição", conj, 360),
        painel("pnBotoes", conj),
        leitura(campo("dbUsuario", "USUARIO", "Usuário", conj, 200)),
        leitura(campo("dbTerminal", "TERMINAL", "Terminal", conj, 200)),
        leitura(campo("dbData", "DATA", "Data", conj, 90)),
        leitura(campo("dbHora", "HORA", "Hora", conj, 70)),
        campo("dbCFOP", "CFOP", "CFOP", icms, 60),
        campo("dbAliquota", "ALIQUOTA", "Aliquota ICMS", icms, 60),
        campo("dbCST_ICMS", "CST_ICMS", "CST ICMS", icms, 60),
        campo("dbBC_ICMS", "BC_ICMS", "Base de Cálculo %", icms, 80),
        campo("dbMensagem", "MENSAGEM", "Mensagem Fiscal", icms, 60),
        campo("dbOrigemProduto", "ORIGEMPRODUTO", "Origem da Mercadoria", icms, 420, origensProduto(), 70),
        campo("dbCodigoObs", "CODIGO_OBS", "Código Observação", icms, 80),
        campo("dbCodigoAjuste", "CODIGO_AJUSTE", "Código Ajuste", icms, 100),
        campo("dbCST_PIS", "CST_PIS", "CST PIS", pis, 60),
        campo("dbAliquotaPIS", "ALIQUOTA_PIS", "Aliquota PIS %", pis, 80),
        campo("dbCST_COFINS", "CST_COFINS", "CST COFINS", pis, 60),
        campo("dbAliquotaCOFINS", "ALIQUOTA_COFINS", "Aliquota COFINS %", pis, 80),
        campo("dbTabelaRFB", "TABELA_RFB", "Tabela RFB", pis, 420, tabelasRfb(), 10),
        campo("dbGrupoRFB", "GRUPO_RFB", "Grupo RFB", pis, 60),
        campo("dbCST_IPI", "CST_IPI", "CST IPI", ipi, 60),
        campo("dbAliquotaIPI", "ALIQUOTA_IPI", "Aliquota IPI %", ipi, 80),
        campo("dbIVA", "ALIQUOTA_SUBSTITUICAO", "IVA %", st, 80),
        campo("dbModalidadeBCST", "MODALIDADE_BC_ST", "Modalidade Base ST", st, 300, modalidadesSt(), 50),
        campo("dbReducaoBCST", "REDUCAO_BC_ST", "Redução Base ST %", st, 80),
        campo("dbAliquotaInterna", "IVA_ALIQUOTA_INTERNA", "Aliquota Interna %", st, 80),
        campo("dbTipoCalculoPISST", "TIPO_CALCULO_PIS_ST", "PIS ST", st, 160, tiposCalculo(), 50),
        campo("dbAliquotaPercentualPISST", "ALIQUOTA_PERCENTUAL_PIS_ST", "PIS ST %", st, 80),
        campo("dbAliquotaValorPISST", "ALIQUOTA_VALOR_PIS_ST", "PIS ST R$", st, 80),
        campo("dbTipoCalculoCOFINSST", "TIPO_CALCULO_COFINS_ST", "COFINS ST", st, 160, tiposCalculo(), 50),
        campo("dbAliquotaPercentualCOFINSST", "ALIQUOTA_PERCENTUAL_COFINS_ST", "COFINS ST %", st, 80),
        campo("dbAliquotaValorCOFINSST", "ALIQUOTA_VALOR_COFINS_ST", "COFINS ST R$", st, 80),
        campo("dbCEST", "CEST", "CEST", st, 100),
        // empty classification: the product's own
        campo("dbCST_IBSCBS", "CST_IBSCBS", "CST IBS/CBS", ibscbs, 60),
        campo("dbCClassTrib", "CCLASSTRIB", "Classificação Tributária (cClassTrib)", ibscbs, 80),
        campo("dbPDifIbsCbs", "PDIF_IBSCBS", "Diferimento %", ibscbs, 80),
        campo("dbCCredPres", "CCREDPRES", "Crédito Presumido (cCredPres)", ibscbs, 40),
        campo("dbPCredPresIbs", "PCREDPRES_IBS", "Crédito Presumido IBS %", ibscbs, 80),
        campo("dbPCredPresCbs", "PCREDPRES_CBS", "Crédito Presumido CBS %", ibscbs, 80),
    };
    return d;
}

// The base constructor receives the definition first, so the body can already ask controle() for
// the two panels it has to fill.
TfrmCadConjuntoTributacao::TfrmCadConjuntoTributacao(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    if (QWidget *p = controle(QStringLiteral("pnNomes"))) {
        // Creates the three labels through the addresses of the members. They are more than
        // decoration: enterCfop reads the transaction and group names back from them for its
        // warning.
        for (QLabel **l : {&lblNomeTransacao, &lblOperacao, &lblNomeGrupo}) {
            *l = new QLabel(p);
            p->layout()->addWidget(*l);
        }
        lblNomeTransacao->setObjectName(QStringLiteral("lblNomeTransacao"));
        lblOperacao->setObjectName(QStringLiteral("lblOperacao"));
        lblNomeGrupo->setObjectName(QStringLiteral("lblNomeGrupo"));
    }
    if (QWidget *p = controle(QStringLiteral("pnBotoes"))) {
        // Each row holds the address of a member pointer, so the loop both creates the button and
        // stores it in its member. The connections below need those members and must come after
        // the loop.
        const struct {
            QPushButton **botao;
            const char *nome, *texto;
        } botoes[] = {{&btnTransacao, "btnTransacao", "Transação"},
                      {&btnAliquota, "btnAliquota", "Aliquota"},
                      {&btnReplicacao, "btnReplicacao", "Replicação"},
                      {&btnAliquotasIbsCbs, "btnAliquotasIbsCbs", "Alíquotas do IBS/CBS"}};
        // The buttons take no focus, so a click leaves the cursor in the field being edited and
        // Tab passes over them.
        for (const auto &b : botoes) {
            *b.botao = new QPushButton(QString::fromUtf8(b.texto), p);
            (*b.botao)->setObjectName(QString::fromLatin1(b.nome));
            (*b.botao)->setFocusPolicy(Qt::NoFocus);
            p->layout()->addWidget(*b.botao);
        }
        connect(btnTransacao, &QPushButton::clicked, this, [this] { abrirTransacoes(); });
        connect(btnAliquota, &QPushButton::clicked, this, [this] { abrirAliquota(); });
        connect(btnReplicacao, &QPushButton::clicked, this, [this] { replicar(); });
        // the rates by date, which every set's IBS and CBS take
        connect(btnAliquotasIbsCbs, &QPushButton::clicked, this, [this] {
            AbrirFormulario(QStringLiteral("TfrmCadAliquotaIbsCbs"));
            activateWindow();
        });
    }
    // Runs on each change of the record, so the names follow both scrolling and editing.
    // atualizarNomes should go on only reading the dataset, since a write there could raise this
    // signal again from within itself.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarNomes(); });
}

// Either condition is enough. The flag must be exactly "S", while the user name is compared
// without regard to case: "supervisor" passes, a flag of "s" does not.
bool TfrmCadConjuntoTributacao::PodeAlterarConjuntos()
{
    return UsuarioSuper == QLatin1String("S") || UsuarioAtual.compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0;
}

// The three rights are granted or refused together; there is no user who may change a set but not
// delete it.
DireitosCadastro TfrmCadConjuntoTributacao::direitos() const
{
    const bool pode = PodeAlterarConjuntos();
    return {pode, pode, pode};
}

// Gives an empty key when the dataset is closed or has no row. replicar reads a set number of 0 as
// nothing to copy.
ChaveConjunto TfrmCadConjuntoTributacao::chaveAtual()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return {};
    const auto i = [&](const char *c) { return int(dbvalue::toInt(ds.value(QString::fromLatin1(c)))); };
    return {i("EMPRESA"), i("TRANSACAO"), i("GRUPO"), i("CONJUNTO")};
}

// Opens one set by its full key and tells whether it was found. The names and buttons are
// refreshed in either case, so a miss does not leave those of the previous set on screen.
bool TfrmCadConjuntoTributacao::AbrirConjunto(const ChaveConjunto &k)
{
    const bool achou = AbrirConsulta(Consulta(), Dados(), {k.empresa, k.transacao, k.grupo, k.conjunto});
    // A key without a group leaves the present group in force, since novo needs it to start and
    // number the next set.
    if (k.grupo)
        grupo_ = k.grupo;
    atualizarNomes();
    AtualizarBotoes();
    return achou;
}

// The company has to be read before the defaults, which depend on its regime, and both before any
// new set is started, because novo and enterTransacao take their values from them.
void TfrmCadConjuntoTributacao::FormShow()
{
    Form::FormShow();
    Connection &c = *Consulta().connection();
    empresa_ = LerEmpresaFiscal(c, EmpresaAtual);
    padroes_ = PadroesDoRegime(empresa_.enquadramento);
    // Kept in a member because novo resets TributacaoGrupo to "0", while further new sets of the
    // same visit still belong to this group.
    grupo_ = TributacaoGrupo.toInt();
    // the set the opener named, if it exists
    const int transacao = TributacaoTransacao.toInt();
    int conjunto = 0;
    // The set is looked for only when the opener named a transaction and both states. Otherwise
    // the number stays 0 and the key opened below names no particular set.
    if (transacao && !TributacaoUFOrigem.trimmed().isEmpty() && !TributacaoUFDestino.trimmed().isEmpty())
        conjunto = ConjuntoRepetido(c, EmpresaAtual, transacao, grupo_, TributacaoUFOrigem, TributacaoUFDestino, nullptr);
    AbrirConjunto({EmpresaAtual, transacao, grupo_, conjunto});
    // A user without the right is warned but the form stays open for reading. Automatic editing is
    // switched off so that typing in a field does not start a change.
    if (!PodeAlterarConjuntos()) {
        Dialogs::Warning(QStringLiteral("Acesso negado !"));
        setAutoEdit(DATASOURCE, false);
        if (btnReplicacao)
            btnReplicacao->setEnabled(false);
    }
    if (QWidget *w = controle(QStringLiteral("dbTransacao")))
        w->setFocus();
}

// Shows the names behind the record's codes and, as a side effect, sets the globals on which the
// CFOP check and the CFOP search depend.
void TfrmCadConjuntoTributacao::atualizarNomes()
{
    ClientDataSet &ds = Dados();
    if (!lblNomeTransacao || !ds.Active())
        return;
    Connection &c = *Consulta().connection();
    const int transacao = int(dbvalue::toInt(ds.value(QStringLiteral("TRANSACAO"))));
    const int grupo = int(dbvalue::toInt(ds.value(QStringLiteral("GRUPO"))));
    QString nome, operacao;
    if (transacao > 0) {
        const TransacaoFiscal t = LerTransacaoFiscal(c, EmpresaAtual, transacao);
        nome = t.descricao;
        // The globals change only for a transaction that was found; an unknown number leaves the
        // type and digit of the last one found.
        if (t.existe) {
            // the set's rules rest on the transaction read last
            TipoTransacao = t.tipo;
            DigitoCFOP = t.digito;
        }
        // The first CFOP digit gives the reach of the operation, the lower of each pair being
        // inbound and the higher outbound. A digit of "6" shows INTERESTADUAL; a digit outside 1-3
        // and 5-7 leaves the label blank.
        if (t.digito == QLatin1String("1") || t.digito == QLatin1String("5"))
            operacao = QStringLiteral("ESTADUAL");
        else if (t.digito == QLatin1String("2") || t.digito == QLatin1String("6"))
            operacao = QStringLiteral("INTERESTADUAL");
        else if (t.digito == QLatin1String("3") || t.digito == QLatin1String("7"))
            operacao = QStringLiteral("EXTERIOR");
    }
    lblNomeTransacao->setText(nome);
    lblOperacao->setText(operacao);
    lblNomeGrupo->setText(grupo > 0 ? NomeGrupoTributacao(c, grupo) : QString());
}

void TfrmCadConjuntoTributacao::Manutencao(ClientDataSet &dados, int tag)
{
    // reading is open to all; writing only to a supervisor, whatever key
    if (tag >= 2 && tag <= 6 && !PodeAlterarConjuntos()) {
        AtualizarBotoes();
        return;
    }
    // A new set does not go through the base class, because it needs a group, a number and the
    // regime's defaults before the user sees it.
    if (tag == 2) {
        novo(dados);
        return;
    }
    CadastroBase::Manutencao(dados, tag);
}

// Appends a set filled from the opener's globals and the regime's defaults. The globals are
// cleared only after they have been copied into the record.
void TfrmCadConjuntoTributacao::novo(ClientDataSet &ds)
{
    Connection &c = *Consulta().connection();
    if (grupo_ <= 0) {
        // a set belongs to a group: it is started from the group's register
        Dialogs::Information(QStringLiteral("Informe o Grupo de Tributação !!!"));
        return;
    }
    // The zeros are there just to get an open dataset that Append can work on.
    if (!ds.Active())
        AbrirConsulta(Consulta(), ds, {EmpresaAtual, 0, 0, 0});
    ds.Append();
    const auto put = [&](const char *coluna, const QVariant &v) { ds.FieldByName(QString::fromLatin1(coluna)).setValue(v); };
    put("EMPRESA", EmpresaAtual);
    put("TRANSACAO", TributacaoTransacao.toInt());
    put("GRUPO", grupo_);
    // A provisional number for display. Two users starting sets in the same group may be shown the
    // same one, which is why Grava asks for it again.
    put("CONJUNTO", ProximoConjunto(c, EmpresaAtual, grupo_));
    put("UF_ORIGEM", TributacaoUFOrigem.trimmed());
    put("UF_DESTINO", TributacaoUFDestino.trimmed());
    put("MENSAGEM", 0);
    put("BC_ICMS", QVariant::fromValue(Decimal()));
    // Starting values from the company's regime; enterTransacao may replace them once the
    // transaction is known.
    put("CST_PIS", padroes_.cstPis);
    put("CST_COFINS", padroes_.cstCofins);
    put("ALIQUOTA_PIS", QVariant::fromValue(padroes_.aliquotaPis));
    put("ALIQUOTA_COFINS", QVariant::fromValue(padroes_.aliquotaCofins));
    put("CST_IPI", 99);
    put("ALIQUOTA_IPI", QVariant::fromValue(Decimal()));
    // the hand-over values are spent
    TributacaoEmpresa = QString::number(EmpresaAtual);
    // With these cleared, a second new set starts without transaction or states instead of
    // repeating the opener's. The group is not lost, since grupo_ still holds it.
    TributacaoTransacao = QStringLiteral("0");
    TributacaoGrupo = QStringLiteral("0");
    TributacaoUFOrigem.clear();
    TributacaoUFDestino.clear();
    AtualizarBotoes();
    if (QWidget *w = controle(QStringLiteral("dbTransacao"))) {
        // The page comes forward before the focus is set, because a field on a hidden page cannot
        // take the cursor visibly.
        if (PageControl)
            PageControl->setCurrentIndex(0);
        w->setFocus();
    }
}

// A change starts at the description, whereas a new set starts at the transaction.
void TfrmCadConjuntoTributacao::FocarEdicao()
{
    if (PageControl)
        PageControl->setCurrentIndex(0);
    if (QWidget *w = controle(QStringLiteral("dbDescricao")))
        w->setFocus();
}

// Carries out the focus that a validation rule asked for. An unnamed focus may still ask for the
// first page.
void TfrmCadConjuntoTributacao::focarCampo(FocoConjunto foco, bool primeiraPagina)
{
    const char *nome = nullptr;
    switch (foco) {
    case FocoConjunto::Cfop: nome = "dbCFOP"; break;
    case FocoConjunto::CstIcms: nome = "dbCST_ICMS"; break;
    case FocoConjunto::BaseIcms: nome = "dbBC_ICMS"; break;
    case FocoConjunto::Nenhum: break;
    }
    // the page of the field comes to the front (the ICMS page, where the
    // situation and base stand, is the one the first-page rules mean)
    if (primeiraPagina && PageControl)
        PageControl->setCurrentIndex(0);
    // The first page chosen above remains in front only when no field was named; a named field
    // brings its own page forward below.
    if (!nome)
        return;
    QWidget *w = controle(QString::fromLatin1(nome));
    if (!w)
        return;
    // The page is found by asking which one contains the field, not by a fixed index, so moving a
    // field to another page in definicao needs no change here.
    for (int i = 0; PageControl && i < PageControl->count(); ++i)
        if (PageControl->widget(i)->isAncestorOf(w))
            PageControl->setCurrentIndex(i);
    w->setFocus();
}

// Collects the record's values, lets FatosDoConjunto look up what the rules need and
// ValidarConjunto judge them. This method only shows the outcome and places the cursor.
bool TfrmCadConjuntoTributacao::Validar()
{
    ClientDataSet &ds = Dados();
    const auto i = [&](const char *c) { return int(dbvalue::toInt(ds.value(QString::fromLatin1(c)))); };
    const auto antigo = [&](const char *c) {
        return int(dbvalue::toInt(ds.FieldByName(QString::fromLatin1(c)).OldValue()));
    };
    ValoresConjunto v;
    v.chave = {i("EMPRESA"), i("TRANSACAO"), i("GRUPO"), i("CONJUNTO")};
    v.ufOrigem = dbvalue::toString(ds.value(QStringLiteral("UF_ORIGEM")));
    v.ufDestino = dbvalue::toString(ds.value(QStringLiteral("UF_DESTINO")));
    v.cfop = i("CFOP");
    v.cstIcms = i("CST_ICMS");
    v.bcIcms = dbvalue::toDecimal(ds.value(QStringLiteral("BC_ICMS")));
    // a set being changed is compared with the others, not with itself as loaded
    const ChaveConjunto carregado{antigo("EMPRESA"), antigo("TRANSACAO"), antigo("GRUPO"), antigo("CONJUNTO")};
    // A set being inserted has no loaded key to leave out of the comparison, so a null pointer is
    // passed for it.
    const bool inserindo = ds.State() == DataSetState::Insert;
    const ResultadoValidacao r =
        ValidarConjunto(FatosDoConjunto(*Consulta().connection(), v, inserindo ? nullptr : &carregado));
    // The message and the permission to save are separate results, so a rule can warn without
    // stopping the save.
    if (!r.mensagem.isEmpty()) {
        Dialogs::Information(r.mensagem);
        focarCampo(r.foco, r.primeiraPagina);
    }
    // The IBS/CBS check runs only when the other rules let the set through, so its messages do not
    // pile up on a refusal already shown.
    return r.grava && validarIbsCbs();
}

// Checks the set's IBS/CBS fields and returns false, after showing every message at once, when
// something is wrong.
bool TfrmCadConjuntoTributacao::validarIbsCbs()
{
    ClientDataSet &ds = Dados();
    const auto t = [&](const char *c) { return dbvalue::toString(ds.value(QString::fromLatin1(c))).trimmed(); };
    const auto d = [&](const char *c) { return dbvalue::toDecimal(ds.value(QString::fromLatin1(c))); };
    ibscbs::EntradaItem e;
    e.cst = t("CST_IBSCBS");
    e.cClassTrib = t("CCLASSTRIB");
    e.pDif = d("PDIF_IBSCBS");
    e.cCredPres = t("CCREDPRES");
    e.pCredPresIBS = d("PCREDPRES_IBS");
    e.pCredPresCBS = d("PCREDPRES_CBS");
    // With the CST, the classification and the presumed credit code all blank, the set states
    // nothing of its own and the check ends. The percentages alone do not trigger it.
    if (e.cst.isEmpty() && e.cClassTrib.isEmpty() && e.cCredPres.isEmpty())
        return true;
    // A classification or credit code without a CST gives this single message and the tables are
    // not read. Otherwise the fields are compared with the tables as of today's date, so a set
    // accepted once may be refused on a later day.
    const QStringList m =
        e.cst.isEmpty() ? QStringList{QStringLiteral("IBS/CBS do conjunto de tributação: falta o CST do IBS/CBS.")}
                        : ibscbs::ConferirConjunto(e, ibscbs::Tabelas::Ler(*Consulta().connection()), QDate::currentDate());
    if (m.isEmpty())
        return true;
    Dialogs::Information(m.join(QLatin1Char('\n')));
    // Whichever field caused the message, the cursor goes to the CST, after its page has been
    // brought forward.
    if (QWidget *w = controle(QStringLiteral("dbCST_IBSCBS"))) {
        for (int i = 0; PageControl && i < PageControl->count(); ++i)
            if (PageControl->widget(i)->isAncestorOf(w))
                PageControl->setCurrentIndex(i);
        w->setFocus();
    }
    return false;
}

// Saves the set, its number and the move of its accumulator rows as one unit. A return before the
// commit leaves all of it unconfirmed.
bool TfrmCadConjuntoTributacao::Grava()
{
    if (!PodeAlterarConjuntos())
        return false;
    ClientDataSet &ds = Dados();
    // Brings the text still in the focused control into the dataset. It must precede the state
    // test and the reading of the key, or the last field typed could be missed.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    Connection &c = *Consulta().connection();
    // the number of a new set is taken where it is written
    TransactionScope tx(c);
    // Noted before the base class saves, because the state cannot be relied on to say Insert
    // afterwards.
    const bool inserindo = ds.State() == DataSetState::Insert;
    // Reads the key either as loaded or as it now stands in the record.
    const auto chave = [&](bool antigo) {
        const auto i = [&](const char *col) {
            const Field &f = ds.FieldByName(QString::fromLatin1(col));
            return int(dbvalue::toInt(antigo ? f.OldValue() : f.Value()));
        };
        return ChaveConjunto{i("EMPRESA"), i("TRANSACAO"), i("GRUPO"), i("CONJUNTO")};
    };
    // Taken before the save, while the old values still describe the row as loaded.
    // MoverAcumuladores needs it to find the rows under the former key.
    const ChaveConjunto antes = chave(true);
    // The number given by novo may have been used by someone else meanwhile. Company and group
    // come from the record itself, so the number fits the row being written.
    if (inserindo)
        ds.FieldByName(QStringLiteral("CONJUNTO"))
            .setAsInteger(ProximoConjunto(c, int(dbvalue::toInt(ds.value(QStringLiteral("EMPRESA")))),
                                          int(dbvalue::toInt(ds.value(QStringLiteral("GRUPO"))))));
    // Read after the numbering, so it holds the key that is really written.
    const ChaveConjunto depois = chave(false);
    if (!CadastroBase::Grava())
        return false;
    // the accumulator rows follow a set whose key was changed
    if (!inserindo)
        MoverAcumuladores(c, antes, depois);
    tx.commit();
    // The next new set will join the group of the one just saved.
    grupo_ = int(dbvalue::toInt(ds.value(QStringLiteral("GRUPO"))));
    return true;
}

void TfrmCadConjuntoTributacao::Excluir(ClientDataSet &dados)
{
    if (PageControl)
        PageControl->setCurrentIndex(0);
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    // The key is read before the deletion, since chaveAtual looks at the current row and that row
    // is about to change.
    const ChaveConjunto k = chaveAtual();
    // Remembered so that a refused deletion can put the user back on the same row.
    const int registro = dados.RecNo();
    Connection &c = *Consulta().connection();
    // the set and its accumulator rows go together, or neither
    TransactionScope tx(c);
    ApagarAcumuladores(c, k);
    dados.Delete();
    // A refusal from the database brings the row back on screen, and returning without the commit
    // leaves the accumulator deletion unconfirmed too.
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(dados)) {
        dados.setRecNo(registro);
        MostrarRecusa(*recusa);
        return;
    }
    tx.commit();
}

// Fills in a new set from its transaction. An existing set is left alone, so Enter on the field
// does not overwrite values already chosen. Every path returns true: this field never holds the
// cursor.
bool TfrmCadConjuntoTributacao::enterTransacao()
{
    ClientDataSet &ds = Dados();
    if (ds.State() != DataSetState::Insert)
        return true;
    const TransacaoFiscal t = LerTransacaoFiscal(*Consulta().connection(), EmpresaAtual,
                                                 int(dbvalue::toInt(ds.value(QStringLiteral("TRANSACAO")))));
    // Called before the existence test so that the labels also follow a transaction that was not
    // found.
    atualizarNomes();
    if (!t.existe)
        return true;
    const auto i = [&](const char *c) { return int(dbvalue::toInt(ds.value(QString::fromLatin1(c)))); };
    const auto d = [&](const char *c) { return dbvalue::toDecimal(ds.value(QString::fromLatin1(c))); };
    ValoresTransacao v;
    v.ufOrigem = dbvalue::toString(ds.value(QStringLiteral("UF_ORIGEM"))).trimmed();
    v.ufDestino = dbvalue::toString(ds.value(QStringLiteral("UF_DESTINO"))).trimmed();
    v.cstIpi = i("CST_IPI");
    v.cstPis = i("CST_PIS");
    v.cstCofins = i("CST_COFINS");
    v.aliquotaIpi = d("ALIQUOTA_IPI");
    v.aliquotaPis = d("ALIQUOTA_PIS");
    v.aliquotaCofins = d("ALIQUOTA_COFINS");
    // The current values go in and the adjusted ones come back, so the rules can see what the
    // record already holds as well as the type, the digit, the company's state and the regime's
    // defaults.
    v = ValoresDaTransacao(v, t.tipo, t.digito, empresa_.uf, padroes_);
    const auto put = [&](const char *coluna, const QVariant &x) { ds.FieldByName(QString::fromLatin1(coluna)).setValue(x); };
    put("UF_ORIGEM", v.ufOrigem);
    put("UF_DESTINO", v.ufDestino);
    put("CST_IPI", v.cstIpi);
    put("CST_PIS", v.cstPis);
    put("CST_COFINS", v.cstCofins);
    put("ALIQUOTA_IPI", QVariant::fromValue(v.aliquotaIpi));
    put("ALIQUOTA_PIS", QVariant::fromValue(v.aliquotaPis));
    put("ALIQUOTA_COFINS", QVariant::fromValue(v.aliquotaCofins));
    // When no CFOP is suggested the column is set to null rather than 0; a suggestion of "5102" is
    // stored as the number 5102.
    put("CFOP", v.cfop.isEmpty() ? QVariant() : QVariant(v.cfop.toInt()));
    return true;
}

// Returns false to hold the cursor when the CFOP does not fit the transaction's digit. Outside
// editing nothing is checked, so a reader can move through the field freely.
bool TfrmCadConjuntoTributacao::enterCfop()
{
    ClientDataSet &ds = Dados();
    if (!editando())
        return true;
    Connection &c = *Consulta().connection();
    const int cfop = int(dbvalue::toInt(ds.value(QStringLiteral("CFOP"))));
    if (CfopDaTransacao(c, cfop, DigitoCFOP))
        return true;
    // The facts for the warning come from the labels and the record on screen, so the message
    // names what the user is looking at.
    ConjuntoEmValidacao fatos;
    fatos.nomeTransacao = lblNomeTransacao ? lblNomeTransacao->text() : QString();
    fatos.nomeGrupo = lblNomeGrupo ? lblNomeGrupo->text() : QString();
    fatos.ufOrigem = dbvalue::toString(ds.value(QStringLiteral("UF_ORIGEM"))).trimmed();
    fatos.ufDestino = dbvalue::toString(ds.value(QStringLiteral("UF_DESTINO"))).trimmed();
    fatos.digitoCfop = DigitoCFOP;
    Dialogs::Information(AvisoCfopInvalido(fatos));
    return false;
}

// Enter on the rate copies its ICMS situation to the set and derives the base. A missing or
// unknown rate returns false and keeps the cursor in the field.
bool TfrmCadConjuntoTributacao::enterAliquota()
{
    // Users who may only read pass through, since going on would start an edit.
    if (!PodeAlterarConjuntos())
        return true;
    ClientDataSet &ds = Dados();
    if (!ds.Active() || (ds.IsEmpty() && !editando()))
        return true;
    const int aliquota = int(dbvalue::toInt(ds.value(QStringLiteral("ALIQUOTA"))));
    if (aliquota == 0) {
        Dialogs::Information(QStringLiteral("Informe Aliquota de ICMS !!!"));
        return false;
    }
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("select ST, ICMS from ALIQUOTA where ALIQUOTA = :ALIQUOTA"));
    q.setParam(0, aliquota);
    q.Open();
    if (q.IsEmpty()) {
        Dialogs::Information(QStringLiteral("Aliquota Inexistente !!!"));
        return false;
    }
    // Editing starts only once the rate has been found, so a rejected rate does not leave a
    // browsed record in edit mode.
    if (!editando())
        ds.Edit();
    ds.FieldByName(QStringLiteral("CST_ICMS")).setValue(q.value(QStringLiteral("ST")));
    // A rate above zero is charged on the full base and any other on none: ICMS of 18 sets BC_ICMS
    // to 100, ICMS of 0 sets it to 0.
    const bool tributa = dbvalue::toDecimal(q.value(QStringLiteral("ICMS"))) > Decimal();
    ds.FieldByName(QStringLiteral("BC_ICMS")).setAsDecimal(tributa ? Decimal(100) : Decimal());
    AtualizarBotoes();
    return true;
}

// Rewrites the description from the two states: "SP" and "RJ" give "SP X RJ". It replaces whatever
// text was there, each time Enter is pressed on the destination while editing.
void TfrmCadConjuntoTributacao::enterDestino()
{
    ClientDataSet &ds = Dados();
    if (!editando())
        return;
    ds.FieldByName(QStringLiteral("DESCRICAO"))
        .setAsString(dbvalue::toString(ds.value(QStringLiteral("UF_ORIGEM"))).trimmed() + QStringLiteral(" X ") +
                     dbvalue::toString(ds.value(QStringLiteral("UF_DESTINO"))).trimmed());
}

// Opens the search belonging to the named control and writes the pick into the record. Outside
// editing it does nothing, so F1 cannot change a browsed set.
void TfrmCadConjuntoTributacao::pesquisarCampo(const QString &nome)
{
    if (!editando())
        return;
    for (const PesquisaCampo &p : kPesquisas) {
        if (nome != QLatin1String(p.controle))
            continue;
        const QString escolhido = ::AbrirPesquisa(QString::fromLatin1(p.pesquisa));
        activateWindow();
        // An empty answer means nothing was picked, and the column keeps its value.
        if (!escolhido.isEmpty())
            Dados().FieldByName(QString::fromLatin1(p.coluna)).setAsString(escolhido);
        return;
    }
    // Table and group are chosen together, so F1 on either field opens the same search.
    if (nome == QLatin1String("dbGrupoRFB") || nome == QLatin1String("dbTabelaRFB")) {
        // The search receives the first seven characters of the column: a text beginning "4.3.10
        // -" gives "4.3.10" and one blank.
        TabelaRFBSelecionada = dbvalue::toString(Dados().value(QStringLiteral("TABELA_RFB"))).left(7);
        // Set to 0 beforehand so that a group left from an earlier search is not mistaken for a
        // pick. Leaving the search with Esc also gives 0.
        GrupoRFBSelecionado = 0;
        ::AbrirPesquisa(QStringLiteral("TPESQUISA_TABELA_RFB"));
        activateWindow();
        // Both columns are written from the same pick, because a group number has meaning only
        // within its table.
        if (GrupoRFBSelecionado != 0) {
            Dados().FieldByName(QStringLiteral("TABELA_RFB")).setAsString(TabelaRFBSelecionada);
            Dados().FieldByName(QStringLiteral("GRUPO_RFB")).setAsInteger(GrupoRFBSelecionado);
        }
    }
}

// Handles F1 and the fields whose Enter has a rule, then leaves the rest to the base class. Fields
// are recognised by the object name of the focused control.
bool TfrmCadConjuntoTributacao::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString nome = w ? w->objectName() : QString();
    if (e->key() == Qt::Key_F1) {
        // The typed text must reach the dataset first, because the searches and the Enter rules
        // read the record and not the control.
        FieldDataLink::UpdateRecord(DATASOURCE);
        pesquisarCampo(nome);
        // F1 is taken here even for a field without a search, so the base class does not see it.
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        // A rule that answers false has the key reported as handled, so the base class does not
        // act on the Enter and the cursor stays in the field.
        bool segue = true;
        if (nome == QLatin1String("dbTransacao"))
            segue = enterTransacao();
        else if (nome == QLatin1String("dbCFOP"))
            segue = enterCfop();
        else if (nome == QLatin1String("dbAliquota"))
            segue = enterAliquota();
        else if (nome == QLatin1String("dbDestino"))
            enterDestino();
        if (!segue)
            return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void TfrmCadConjuntoTributacao::abrirTransacoes()
{
    if (!PodeAlterarConjuntos()) {
        Dialogs::Information(QStringLiteral("Somente o administrador do sistema possui acesso !"));
        return;
    }
    AbrirFormulario(QStringLiteral("TCADTRANSACAO"));
    // The transaction may have been changed in its register, so its name, type and digit are read
    // again.
    atualizarNomes();
}

// With this form's dataset closed the register is given rate 0.
void TfrmCadConjuntoTributacao::abrirAliquota()
{
    // the rate register shows the rate its dataset holds: the set's
    if (VIVudorov)
        AbrirConsulta(VIVudorov->SQL_ALIQUOTA, VIVudorov->ALIQUOTA, {Dados().Active() ? Dados().value(QStringLiteral("ALIQUOTA")) : QVariant(0)});
    AbrirFormulario(QStringLiteral("TCADALIQUOTA"));
}

void TfrmCadConjuntoTributacao::replicar()
{
    // The dialogue is given only the key, so it could not see changes still unsaved here; the set
    // has to be saved or the edit abandoned first.
    if (!PodeAlterarConjuntos() || editando())
        return;
    const ChaveConjunto k = chaveAtual();
    if (k.conjunto == 0)
        return;
    TfrmReplicarConjunto dialogo(k);
    // setParent without flags would turn the dialogue into an embedded child of this form, so its
    // window flags are passed along with Qt::Dialog.
    dialogo.setParent(this, dialogo.windowFlags() | Qt::Dialog);
    dialogo.ShowModal();
    activateWindow();
}
