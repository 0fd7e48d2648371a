/*
 * Keeps the tax adjustment entries of the working company on a form described mostly by data.
 * definicao() gives the table, key and fields, extras() the description shown beside the
 * adjustment code and its search, and the constructor hands both to the base class before filling
 * the panels it owns. The three SPED boxes are not bound to a column: atualizarRegistros ticks
 * them from REG_SPED while a record is being viewed, and Grava writes the ticked one back before
 * the base class saves. FormShow and the data source's signals keep the boxes in step with the
 * record.
 */
#include "adjustment_entry_form.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/kernel/working_context.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

// Control and column names are plain ASCII and are read as Latin-1, while the label may hold
// accents and is read as UTF-8. maiusculas is switched off for the list fields too, whose items
// contain lower-case letters.
CampoCadastro campoLancamentoImposto(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
    c.maiusculas = false;
    return c;
}

// A field with a fixed list of items. The item's text itself is the value, not just the code at
// its start, so rewording an item here makes it differ from the rows already saved. The longest
// item, 006 of the E116 list, has 96 characters and fits the 100 set below.
CampoCadastro listaLancamentoImposto(const char *controle, const char *coluna, const char *rotulo,
                                     std::initializer_list<const char *> itens)
{
    CampoCadastro c = campoLancamentoImposto(controle, coluna, rotulo, 420);
    for (const char *i : itens)
        c.itens << QString::fromUtf8(i);
    c.tamanhoValor = 100; // the whole text of the item
    return c;
}

// The order is that of the box arrays in Grava and atualizarRegistros, which pair box and record
// by index: 0 is E111, 1 is E115, 2 is E116. Change all three together.
const char *const kRegistrosSped[] = {"E111", "E115", "E116"};

} // namespace

DefinicaoCadastro TLCT_IMPOSTO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_IMPOSTO");
    d.titulo = QStringLiteral("LANÇAMENTO DE IMPOSTOS");
    d.tabela = QStringLiteral("IMPOSTO_LANCAMENTO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")};
    d.chavePai = EmpresaDoCadastro;
    // Together with codigoDaTabela this numbers over the whole table although the key includes
    // EMPRESA. If the highest number of any company is 41, the next entry is 42 whichever company
    // makes it, so the numbers of one company may have gaps.
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.codigoDaTabela = true;
    d.enterCarregaCodigo = true;
    d.comConsultar = false;
    d.focoNovo = QStringLiteral("dbData");
    d.campoNome = QStringLiteral("AJUSTE");
    CampoCadastro ajuste = campoLancamentoImposto("dbAjuste", "AJUSTE", "Ajuste", 60);
    ajuste.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro observacao = campoLancamentoImposto("dbObservacao", "OBSERVACAO", "Observação", 420);
    observacao.linhas = 3;
    // The PainelProprio entries only reserve a place among the fields. The constructor fills
    // pnlPainelUltimo and pnlRegistros, and extras() names pnlAjuste for the description, so a
    // panel renamed here must be renamed there too.
    d.campos = {
        campoLancamentoImposto("dbNumero", "NUMERO", "Lançamento", 80),
        PainelProprio(QStringLiteral("pnlPainelUltimo")),
        campoLancamentoImposto("dbData", "DATA", "Data", 90),
        ajuste,
        PainelProprio(QStringLiteral("pnlAjuste")),
        listaLancamentoImposto(
            "cboCodigoE111", "CODIGO_E111", "Código ajuste da apuração",
            {"RO000001 - Diferencial de Alíquota Ativo Permanente", "RO000002 - Diferencial de Alíquota USO e Consumo",
             "RO009999 - Outros débitos para ajuste da apuração do ICMS",
             "RO010001 - Estorno de créditos. Processo Administrativo ou Judicial",
             "RO019999 - Estorno de créditos para apuração do ICMS", "RO020001 - Ressarcimento", "RO020002 - Presumido",
             "RO020003 - Crédito Fiscal Antecipado", "RO029999 - Outros Créditos para Ajuste da Apuração do ICMS",
             "RO030001 - Estono de Débitos. Processo Administrativo ou Judicial",
             "RO039999 - Estono de Débitos para Ajuste da Apuração do ICMS", "RO040001 - Incentivo Fiscal",
             "RO049999 - Deduções do imposto Apurado na Apuração do icms"}),
        listaLancamentoImposto("cboCodigoE116", "CODIGO_E116", "Código do ICMS a recolher",
                               {"000 - ICMS A RECOLHER", "003 - ANTECIPAÇÃO DO DIFERENCIAL DE ALÍQUOTA",
                                "004 - ANTECIPAÇÃO DO ICMS DA IMPORTAÇÃO", "005 - ANTECIPAÇÃO TRIBUTÁRIA",
                                "006 - ICMS RESULTANTE DA ALÍQUOTA ADICIONAL DOS ITENS INCLUÍDOS NO FUNDO DE "
                                "COMBATE A POBREZA...",
                                "090 - OUTRAS OBRIGAÇÃO DO ICMS"}),
        campoLancamentoImposto("dbValor", "VALOR", "Valor", 100),
        listaLancamentoImposto("cboCodigoReceita", "CODIGO_RECEITA", "Código Receita",
                               {"1658 - ICMS ANTECIPADO", "1758 - PARCELAMENTO ICMS ANTECIPADO",
                                "5112 - DIVIDA ATIVA ICMS (DECLA. , DENÚN. ESPON.)",
                                "5131 - PARC. DE DIVIDA ATIVA ICMS ( DECL., DEN. ESP.)"}),
        campoLancamentoImposto("dbDare", "DARE", "Número DARE", 120),
        campoLancamentoImposto("dbParcela", "PARCELA", "Parcela", 40),
        observacao,
        PainelProprio(QStringLiteral("pnlRegistros")),
    };
    return d;
}

ExtrasCadastro TLCT_IMPOSTO::extras()
{
    ExtrasCadastro x;
    // The description is looked up by company and code, because IMPOSTO_AJUSTE is keyed by both.
    // The last item names the column of this form that holds the code.
    x.exibicoes = {{QStringLiteral("pnlAjuste"), QStringLiteral("NOME_AJUSTE"), 50,
                    QStringLiteral("SELECT DESCRICAO FROM IMPOSTO_AJUSTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                    QStringLiteral("AJUSTE")}};
    // The search is named by its key in the form catalogue, the one RegistrarAjustesImposto
    // registers. The two strings must stay equal.
    x.buscas = {{QStringLiteral("dbAjuste"), QStringLiteral("TPESQUISA_AJUSTE"), QStringLiteral("AJUSTE"), true}};
    return x;
}

TLCT_IMPOSTO::TLCT_IMPOSTO(QWidget *parent) : CadastroContabil(definicao(), extras(), parent)
{
    pnlUltimo = ComNome(new QLabel(this), "pnlUltimo");
    pnlUltimo->setFrameShape(QFrame::StyledPanel);
    pnlUltimo->setMinimumWidth(80);
    ColocarNoPainel(QStringLiteral("pnlPainelUltimo"), new QLabel(QStringLiteral("Último"), this));
    ColocarNoPainel(QStringLiteral("pnlPainelUltimo"), pnlUltimo);
    // The three boxes share one container so that they enter the panel as a single widget, stacked
    // without margins.
    auto *caixas = new QWidget(this);
    auto *v = new QVBoxLayout(caixas);
    v->setContentsMargins(0, 0, 0, 0);
    chkE111 = ComNome(new QCheckBox(QStringLiteral("E111 - Ajuste/Beneficio/Incentivo da Apuração do ICMS"), caixas),
                      "chkE111");
    chkE115 = ComNome(
        new QCheckBox(QStringLiteral("E115 - Informações Adicionais da Apuração - VALORES DECLARATÓRIOS"), caixas),
        "chkE115");
    chkE116 = ComNome(new QCheckBox(QStringLiteral("E116 - Obrigações do ICMS a Recolher - Operações Própria"), caixas),
                      "chkE116");
    for (QCheckBox *c : {chkE111, chkE115, chkE116})
        v->addWidget(c);
    ColocarNoPainel(QStringLiteral("pnlRegistros"), caixas);
    chkE111->setChecked(true);
    // Both signals are needed: a change of state alters whether the boxes may be used, and a
    // change of data alters which one is ticked.
    connect(DATASOURCE, &DataSource::stateChanged, this, &TLCT_IMPOSTO::atualizarRegistros);
    connect(DATASOURCE, &DataSource::dataChanged, this, &TLCT_IMPOSTO::atualizarRegistros);
}

void TLCT_IMPOSTO::FormShow()
{
    CadastroContabil::FormShow();
    // MostraUltimoLancamento: the company's highest number, once
    Query.Close();
    Query.setSQL(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO FROM IMPOSTO_LANCAMENTO WHERE EMPRESA = :EMPRESA"));
    Query.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    Query.Open();
    // MAX without GROUP BY answers one row even when the company has no entries, so there is a row
    // to read here. The number shown is the company's own highest and may be lower than the one
    // before the next entry's, since the numbering runs over every company.
    pnlUltimo->setText(QString::number(dbvalue::toInt(Query.value(QStringLiteral("ULTIMO")))));
    Query.Close();
    // Sets the boxes for the state the form opens in, without waiting for a signal from the data
    // source.
    atualizarRegistros();
}

// Fills a new entry with today's date and record E111. The boxes are set by hand to match, because
// atualizarRegistros leaves the ticks alone during editing.
void TLCT_IMPOSTO::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("DATA")).setValue(QDate::currentDate());
    dados.FieldByName(QStringLiteral("REG_SPED")).setAsString(QStringLiteral("E111"));
    chkE111->setChecked(true);
    chkE115->setChecked(false);
    chkE116->setChecked(false);
}

bool TLCT_IMPOSTO::Grava()
{
    if (editando()) {
        // a later box ticked overrides an earlier one; none keeps the record
        QString registro;
        const QCheckBox *caixas[] = {chkE111, chkE115, chkE116};
        // The loop does not stop at the first ticked box: with E111 and E116 both ticked, registro
        // ends as "E116".
        for (int i = 0; i < 3; ++i)
            if (caixas[i]->isChecked())
                registro = QString::fromLatin1(kRegistrosSped[i]);
        if (!registro.isEmpty())
            Dados().FieldByName(QStringLiteral("REG_SPED")).setAsString(registro);
    }
    // The base class saves the record, so REG_SPED has to be set before this call to be part of
    // what is stored.
    return CadastroContabil::Grava();
}

void TLCT_IMPOSTO::Listagem()
{
    // the report of the adjustment entries asks its own dates
    AbrirFormulario(QStringLiteral("TRELAjuste_Imposto"));
}

// While editing, the boxes are only enabled and their ticks stay as the user left them; otherwise
// each data change would undo a choice that Grava has not yet written. While viewing a record,
// they are disabled and show its REG_SPED. With no record, they are disabled and keep their last
// ticks.
void TLCT_IMPOSTO::atualizarRegistros()
{
    const bool edicao = editando();
    QCheckBox *caixas[] = {chkE111, chkE115, chkE116};
    ClientDataSet &d = Dados();
    const QString registro = d.Active() && !d.IsEmpty() && !edicao
                                 ? d.FieldByName(QStringLiteral("REG_SPED")).AsString().trimmed()
                                 : QString();
    for (int i = 0; i < 3; ++i) {
        caixas[i]->setEnabled(edicao);
        // A REG_SPED that is blank or none of the three clears every box. Editing such a record
        // and ticking nothing leaves its value as it was.
        if (!edicao && d.Active() && !d.IsEmpty())
            caixas[i]->setChecked(registro == QLatin1String(kRegistrosSped[i]));
    }
}

[[gnu::cold]] void RegistrarLancamentoImposto()
{
    FormRegistry::registrar(QStringLiteral("TLCT_IMPOSTO"), [] { return new TLCT_IMPOSTO; });
}
