/*
 * Describes the tax register as data and leaves its working to CadastroBase. definicao() gathers
 * the table, the key, the texts and the list of fields, and the constructor hands the result to
 * the base class. Two local helpers build the fields, one for plain edits and one for fixed lists
 * of words. The only behaviour added here is the search, which loads the tax it returns.
 */
#include "tax_register_form.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"

#include <tuple>

namespace
{

// Control and column names are plain ASCII, while the label and the tab carry accents and so are
// read as UTF-8.
CampoCadastro campoImposto(const char *controle, const char *coluna, const char *rotulo, int largura,
                           const char *aba, bool maiusculas = false)
{
    CampoCadastro c = CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo),
                                 largura, QString::fromUtf8(aba));
    c.maiusculas = maiusculas;
    return c;
}

// The item's text is what the column holds, so changing the spelling of an item would leave rows
// saved earlier with a word that is no longer in the list. The longest item passed below has 16
// characters, within the 20 set here.
CampoCadastro listaImposto(const char *controle, const char *coluna, const char *rotulo, const QStringList &itens)
{
    CampoCadastro c = campoImposto(controle, coluna, rotulo, 160, "Identificação");
    c.itens = itens;
    c.tamanhoValor = 20; // the whole word is the value
    return c;
}

} // namespace

DefinicaoCadastro TfrmCadImposto::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadImposto");
    d.titulo = QStringLiteral("MANUTENÇÃO DE IMPOSTOS");
    d.tabela = QStringLiteral("IMPOSTO_CADASTRO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    // Supplies the first part of the key, EMPRESA; CODIGO is the part the user types. Being a
    // function, it reads the working company when it is called and not when the definition is
    // built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.enterCarregaCodigo = true;
    // Must be the control name of one of the fields listed below, here the description, since a
    // new tax gets its code by itself.
    d.focoNovo = QStringLiteral("dbDescricao");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.tituloListagem = QStringLiteral("LISTAGEM DE IMPOSTOS");
    const char *id = "Identificação";
    const char *rec = "Recolhimento";
    // Built ahead of the list because it also needs a note beside it, which campoImposto does not
    // set.
    CampoCadastro vencimento = campoImposto("dbVencimento", "VENCIMENTO_APOS", "Vencimento", 60, rec);
    vencimento.nota = QStringLiteral("dias após encerramento periodo normal");
    vencimento.nomeNota = QStringLiteral("lblVencimento");
    // The five revenue codes differ only in control, column and label, so one loop builds them and
    // gives them the same group title. A new code needs just one more tuple.
    std::vector<CampoCadastro> receita;
    for (const auto &[controle, coluna, rotulo] :
         {std::tuple{"dbNormal", "CODIGO_RECOLHIMENTO", "Normal"},
          std::tuple{"dbAtualizacao", "CODIGO_ATUALIZACAO_MONETARIA", "Atualização monetária"},
          std::tuple{"dbJuros", "CODIGO_JUROS", "Juros"}, std::tuple{"dbMulta", "CODIGO_MULTAS", "Multa"},
          std::tuple{"dbExcedente", "CODIGO_EXCEDENTE", "Excedente"}}) {
        CampoCadastro c = campoImposto(controle, coluna, rotulo, 80, rec);
        c.grupo = QStringLiteral("Codigo da Receita para recolhimento");
        receita.push_back(c);
    }
    d.campos = {campoImposto("dbCodigo", "CODIGO", "Código", 60, id),
                campoImposto("dbVigencia", "VIGENCIA", "Vigência", 90, id),
                campoImposto("dbDescricao", "DESCRICAO", "Descrição", 360, id, true),
                campoImposto("dbSigla", "SIGLA", "Sigla", 120, id, true),
                listaImposto("cboCompetencia", "COMPETENCIA", "Competência",
                             {QStringLiteral("Federal"), QStringLiteral("Estadual"), QStringLiteral("Municipal")}),
                listaImposto("cboPeriodicidade", "PERIODICIDADE", "Periodicidade",
                             {QStringLiteral("Mensal"), QStringLiteral("Quinzenal"), QStringLiteral("Decendial"),
                              QStringLiteral("Trimestral"), QStringLiteral("Semanal"), QStringLiteral("Semestral"),
                              QStringLiteral("Por Nota"), QStringLiteral("Trimestal/Mensal")}),
                campoImposto("dbTipo", "TIPO", "Tipo", 120, id),
                campoImposto("dbAliquota", "ALIQUOTA_IMPOSTO", "Aliquota", 80, id),
                campoImposto("dbBaseCalculo", "ALIQUOTA_BC", "Base Cálculo", 80, id)};
    // The revenue codes go in after the identification fields and before the other collection
    // fields, so d.campos keeps each tab's fields together.
    d.campos.insert(d.campos.end(), receita.begin(), receita.end());
    for (CampoCadastro c : {campoImposto("dbIndexador", "INDEXADOR_MONETARIO", "Indexador para atualização monetária", 160, rec),
                            campoImposto("dbQuantidadeMinima", "QUANTIDADE_MINIMA_RECOLHIMENTO",
                                         "Quantidade mínima para indice para recolhimento", 100, rec),
                            campoImposto("dbPeriodoSubsequente", "PERIODO_SUBSEQUENTE_VENCIMENTO",
                                         "Periodo subsequente para venciemento", 160, rec),
                            campoImposto("dbFormaVencimento", "FORMA_VENCIMENTO", "Forma de Vencimento", 160, rec),
                            vencimento})
        d.campos.push_back(c);
    return d;
}

// definicao() is called before the base class exists, which works because it is static and uses no
// member.
TfrmCadImposto::TfrmCadImposto(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

void TfrmCadImposto::AbrirPesquisa()
{
    // The leading :: calls the free function; without it the name would mean this method, which
    // takes no argument. An empty result or "0" counts as no choice, and the record on screen
    // stays.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_IMPOSTO")).trimmed();
    activateWindow();
    if (!codigo.isEmpty() && codigo != QLatin1String("0"))
        Carregar(codigo);
}

// The name registered here is the one the assessment screen passes to AbrirFormulario for its
// Cadastro Imposto button.
[[gnu::cold]] void RegistrarCadastroImposto()
{
    FormRegistry::registrar(QStringLiteral("TfrmCadImposto"), [] { return new TfrmCadImposto; });
}
