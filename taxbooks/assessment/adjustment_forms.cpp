/*
 * Describes two registers, the tax operations and the adjustment codes that refer to them,
 * together with a search for each. The definicao() functions hold the tables, keys and fields; the
 * Pesquisa functions hold the searches, and each register builds its own search from the matching
 * one. Forms and searches refer to one another by their names in the form catalogue, which
 * RegistrarAjustesImposto fills. The operation code chosen for an adjustment later decides which
 * column of the assessment its entries are added to.
 */
#include "adjustment_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"

namespace
{

// Labels are read as UTF-8 for their accents; control and column names are ASCII.
CampoCadastro campoAjuste(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
}

} // namespace

DefinicaoPesquisa PesquisaOperacaoImposto()
{
    // The closing false is where this search differs from the one for adjustments, which passes
    // true: IMPOSTO_OPERACAO has no company in its key, while IMPOSTO_AJUSTE has.
    DefinicaoPesquisa d = PesquisaContabil(
        QStringLiteral("TPESQUISA_OPERACAO"), QStringLiteral("Operações"), QStringLiteral("IMPOSTO_OPERACAO"),
        QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}},
        false);
    // The register is opened by its catalogue name, and only when the action is called, so the
    // search does not depend on the order of registration.
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TfrmCadOperacaoImposto")); };
    return d;
}

DefinicaoPesquisa PesquisaAjusteImposto()
{
    DefinicaoPesquisa d = PesquisaContabil(
        QStringLiteral("TPESQUISA_AJUSTE"), QStringLiteral("Ajustes"), QStringLiteral("IMPOSTO_AJUSTE"),
        QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
        {{QStringLiteral("CODIGO"), QStringLiteral("Ajuste"), 70}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}},
        true);
    // These two settings belong to this search alone; the operations search keeps the defaults.
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    return d;
}

DefinicaoCadastro TfrmCadOperacaoImposto::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadOperacaoImposto");
    d.titulo = QStringLiteral("MANUTENÇÃO - OPERAÇÕES IMPOSTOS");
    d.tabela = QStringLiteral("IMPOSTO_OPERACAO");
    d.chave = {QStringLiteral("CODIGO")};
    // AplicarAjustes knows the operations by fixed codes, 1 to 6, 12 and 38. If 38 is the highest,
    // a new operation becomes 39, and the ICMS assessment reports its entries instead of adding
    // them until a case for 39 is written there.
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.focoNovo = QStringLiteral("dbDescricao");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.tituloListagem = QStringLiteral("LISTAGEM OPERACOES");
    CampoCadastro codigo = campoAjuste("dbCodigo", "CODIGO", "CODIGO", 70);
    // The code is given by the numbering above and is not typed.
    codigo.somenteLeitura = true;
    d.campos = {codigo, campoAjuste("dbDescricao", "DESCRICAO", "DESCRIÇÃO", 420)};
    // A factory, so each search is a new object owned by whoever asked for it.
    d.pesquisa = [] { return std::make_unique<PesquisaBase>(PesquisaOperacaoImposto()); };
    return d;
}

TfrmCadOperacaoImposto::TfrmCadOperacaoImposto(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

DefinicaoCadastro TfrmAjustes::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmAjustes");
    d.titulo = QStringLiteral("MANUTENÇÃO DE AJUSTES");
    d.tabela = QStringLiteral("IMPOSTO_AJUSTE");
    // The company is part of the key, so two companies may both have an adjustment 1 with
    // different meanings. Queries on this table need both columns.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.chavePai = EmpresaDoCadastro;
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbDescricao");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.tituloListagem = QStringLiteral("LISTAGEM DE AJUSTES FISCAIS");
    CampoCadastro imposto = campoAjuste("dbImposto", "IMPOSTO", "Imposto", 60);
    imposto.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro operacao = campoAjuste("dbOperacao", "OPERACAO", "Operação", 60);
    operacao.dica = QStringLiteral("Pressione [F1]");
    d.campos = {campoAjuste("dbCodigo", "CODIGO", "Código", 70), campoAjuste("dbDescricao", "DESCRICAO", "Descrição", 420),
                imposto, PainelProprio(QStringLiteral("pnlImposto")), operacao, PainelProprio(QStringLiteral("pnlOperacao"))};
    d.pesquisa = [] { return std::make_unique<PesquisaBase>(PesquisaAjusteImposto()); };
    return d;
}

ExtrasCadastro TfrmAjustes::extras()
{
    ExtrasCadastro x;
    // The two descriptions are looked up differently: the tax by company and code, the operation
    // by code alone, since the operations are one list for all companies. The panel names must
    // match the PainelProprio entries in definicao().
    x.exibicoes = {{QStringLiteral("pnlImposto"), QStringLiteral("NOME_IMPOSTO"), 100,
                    QStringLiteral("SELECT DESCRICAO FROM IMPOSTO_CADASTRO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                    QStringLiteral("IMPOSTO")},
                   {QStringLiteral("pnlOperacao"), QStringLiteral("NOME_OPERACAO"), 100,
                    QStringLiteral("SELECT DESCRICAO FROM IMPOSTO_OPERACAO WHERE CODIGO = :CODIGO"),
                    QStringLiteral("OPERACAO")}};
    x.buscas = {{QStringLiteral("dbImposto"), QStringLiteral("TPESQUISA_IMPOSTO"), QStringLiteral("IMPOSTO"), true},
                {QStringLiteral("dbOperacao"), QStringLiteral("TPESQUISA_OPERACAO"), QStringLiteral("OPERACAO"), true}};
    return x;
}

TfrmAjustes::TfrmAjustes(QWidget *parent) : CadastroContabil(definicao(), extras(), parent) {}

// The keys are used as strings elsewhere: TPESQUISA_AJUSTE by the adjustment entry form,
// TPESQUISA_OPERACAO by the lookups of TfrmAjustes, and TfrmCadOperacaoImposto by the operations
// search. Renaming one means changing those too.
[[gnu::cold]] void RegistrarAjustesImposto()
{
    FormRegistry::registrar(QStringLiteral("TfrmCadOperacaoImposto"), [] { return new TfrmCadOperacaoImposto; });
    FormRegistry::registrar(QStringLiteral("TfrmAjustes"), [] { return new TfrmAjustes; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_OPERACAO"),
                            [] { return new PesquisaBase(PesquisaOperacaoImposto()); });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_AJUSTE"), [] { return new PesquisaBase(PesquisaAjusteImposto()); });
}
