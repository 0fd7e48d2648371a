/*
 * Declares the register of ICMS rates and adapts the common register behaviour to it. The static
 * definition names table, key, generator, fields and search, and both constructors hand it to
 * CadastroBase. The overrides then supply the defaults of a new rate, a CST lookup on F1, a check
 * before deletion and the printed list. The form keeps its last listing, so the document can still
 * be read after printing.
 */
#include "icms_rate_forms.h"

#include "tax_listing.h"
#include "tax_searches.h"
#include "tax_set_store.h"

#include "core/access/form_launcher.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>

DefinicaoCadastro TCADALIQUOTA::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADALIQUOTA");
    d.titulo = QStringLiteral("MANUTENÇÃO DE ALIQUOTAS");
    d.tabela = QStringLiteral("ALIQUOTA");
    d.chave = {QStringLiteral("ALIQUOTA")};
    d.codigo = ModoCodigo::Gerador;
    // Must name the same generator that FormShow passes to AjustarGerador; if the two differed,
    // the one numbering new rates would not be the one raised, and a new code could collide with a
    // stored one.
    d.gerador = QStringLiteral("GEN_ALIQUOTA");
    const QStringList simNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("ALIQUOTA"), QStringLiteral("Código"), 70};
    codigo.somenteLeitura = true;
    CampoCadastro icms{QStringLiteral("dbICMS"), QStringLiteral("ICMS"), QStringLiteral("ICMS %"), 70};
    icms.tamanhoMaximo = 5;
    CampoCadastro st{QStringLiteral("dbST"), QStringLiteral("ST"), QStringLiteral("CST"), 70};
    st.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro base{QStringLiteral("dbBaseCalculo"), QStringLiteral("BASE_CALCULO"), QStringLiteral("Base de Cálculo Reduzida"), 90};
    base.itens = simNao;
    CampoCadastro substituicao{QStringLiteral("dbSubstituicao"), QStringLiteral("SUBSTITUICAO"), QStringLiteral("Substituição Tributária"), 90};
    substituicao.itens = simNao;
    CampoCadastro isento{QStringLiteral("dbIsento"), QStringLiteral("ISENTO"), QStringLiteral("Isento"), 90};
    isento.itens = simNao;
    d.campos = {codigo,
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360},
                icms, st, base, substituicao, isento};
    d.pesquisa = [] { return CriarPesquisaFiscal(QStringLiteral("TPESQUISA_ALIQUOTA")); };
    d.tituloListagem = QStringLiteral("LISTA DE ALIQUOTAS");
    return d;
}

TCADALIQUOTA::TCADALIQUOTA(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
}

TCADALIQUOTA::TCADALIQUOTA(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

// Defined here because destroying listagem_ needs the complete ListagemCadastro type, which the
// header only forward-declares.
TCADALIQUOTA::~TCADALIQUOTA() = default;

void TCADALIQUOTA::FormShow()
{
    // Goes straight to Form and passes over CadastroBase, so loading, button state and focus are
    // all handled below.
    Form::FormShow();
    AjustarGerador(*Consulta().connection(), QStringLiteral("ALIQUOTA"), QStringLiteral("ALIQUOTA"),
                   QStringLiteral("GEN_ALIQUOTA"));
    // the rate the dataset holds, or none
    if (!Dados().Active())
        Carregar(0);
    AtualizarBotoes();
    if (QWidget *w = controle(QStringLiteral("dbDescricao")))
        w->setFocus();
}

void TCADALIQUOTA::NovoRegistro(ClientDataSet &ds)
{
    ds.FieldByName(QStringLiteral("ICMS")).setAsDecimal(Decimal());
    ds.FieldByName(QStringLiteral("ISENTO")).setAsString(QStringLiteral("N"));
    ds.FieldByName(QStringLiteral("BASE_CALCULO")).setAsString(QStringLiteral("S"));
    ds.FieldByName(QStringLiteral("SUBSTITUICAO")).setAsString(QStringLiteral("N"));
}

bool TCADALIQUOTA::FormKeyDown(QKeyEvent *e)
{
    // All three conditions must hold, since the pick is written into the dataset and needs a
    // record being edited. Elsewhere F1 goes on to the base. An empty answer leaves the CST as it
    // was, but the key still counts as handled.
    if (e->key() == Qt::Key_F1 && focusWidget() == controle(QStringLiteral("dbST")) && editando()) {
        const QString cst = ::AbrirPesquisa(QStringLiteral("TPESQUISA_ST"));
        activateWindow();
        if (!cst.isEmpty())
            Dados().FieldByName(QStringLiteral("ST")).setAsString(cst);
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADALIQUOTA::Listagem()
{
    DefinicaoListagemFiscal d;
    d.titulo = definicao().tituloListagem;
    d.colunas = QStringLiteral("ALIQUOTA  DESCRICAO                               BASE CALCULO    SUBSTITUCAO                 ");
    d.sql = QStringLiteral("SELECT ALIQUOTA, DESCRICAO, BASE_CALCULO, SUBSTITUICAO FROM ALIQUOTA ORDER BY DESCRICAO");
    // The third value is the print column: 1 and 11 put code and description under their headings,
    // as "ALIQUOTA" and two spaces fill the first ten columns.
    d.detalhe = {{QStringLiteral("ALIQUOTA"), -1, 1, ColunaRelatorio::Tipo::Zeros, 3},
                 {QStringLiteral("DESCRICAO"), -1, 11},
                 {QStringLiteral("BASE_CALCULO"), -1, 60},
                 {QStringLiteral("SUBSTITUICAO"), -1, 75}};
    listagem_ = ImprimirListagemFiscal(*Consulta().connection(), d);
}

// Null until the first listing. The pointer leads into listagem_, so it is good only until the
// next listing or the end of the form.
const ReportDocument *TCADALIQUOTA::Impresso() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

void TCADALIQUOTA::Excluir(ClientDataSet &dados)
{
    const int codigo = int(dbvalue::toInt(dados.value(QStringLiteral("ALIQUOTA"))));
    // Any count other than zero blocks the deletion: with 3 tax sets on the rate, the notice
    // receives 3 and the record stays. Only a count of zero reaches the base's deletion.
    if (const int n = ConjuntosDaAliquota(*Consulta().connection(), codigo)) {
        Dialogs::Information(AvisoEmUso(QStringLiteral("A Aliquota"), n));
        return;
    }
    CadastroBase::Excluir(dados);
}
