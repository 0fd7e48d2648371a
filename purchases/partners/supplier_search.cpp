/*
 * Runs a supplier list whose SQL changes with the kind of search, plus a modal look-up that turns
 * a CNPJ into a supplier code. Every list starts from the same column text, so the detail panel
 * finds the same fields whichever search filled it. The name search hands its pattern to the
 * inherited list, while trade name and code go through listar, which swaps the statement on the
 * shared dataset and reopens it. The CNPJ dialog hands its result back through the global
 * RetornoPesquisa, which is then listed by code.
 */
#include "supplier_search.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/forms/search_sql.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/masks.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The plain join drops a supplier whose CIDADE has no match, while the left join keeps one without
// an account and leaves PLANO_CONTAS null. Each statement built on this text must bind :EMPRESA.
const QString Colunas = QStringLiteral(
    "SELECT F.FORNECEDOR, F.RAZAO, F.FANTASIA, F.CIDADE, C.DESCRICAO AS NOME_CIDADE, F.ENDERECO, F.NUMERO, "
    "F.COMPLEMENTO, F.BAIRRO, F.INSCRICAO, F.SUFRAMA, F.CNPJ, F.DDD, F.FONEI, F.FONEII, F.ULTIMO_PEDIDO, "
    "F.ULTIMA_DATA, F.ULTIMO_VALOR, F.EMAIL, K.PLANO_CONTAS FROM FORNECEDOR F JOIN CIDADE C ON C.CIDADE = F.CIDADE "
    // the supplier's account in the working company's own chart
    "LEFT JOIN FORNECEDOR_CONTA K ON K.EMPRESA = :EMPRESA AND K.FORNECEDOR = F.FORNECEDOR ");

QVariantMap empresa() { return {{QStringLiteral("EMPRESA"), EmpresaAtual}}; }

// "begins with the text", the text matched as typed
QString padraoInicio(const QString &texto) { return EscaparLike(texto) + QLatin1Char('%'); }

} // namespace

DefinicaoPesquisa TPESQUISA_FORNECEDOR::definicao()
{
    DefinicaoPesquisa d = DefinicaoPesquisaParceiro(
        {QStringLiteral("TPESQUISA_FORNECEDOR"), QStringLiteral("PESQUISA DE FORNECEDORES"),
         Colunas + QStringLiteral("WHERE F.RAZAO LIKE :RAZAO ESCAPE '\\' ORDER BY F.RAZAO"), QStringLiteral("FORNECEDOR"),
         QStringLiteral("Fornecedor"), QStringLiteral("MNUFornecedor"), QStringLiteral("TCADFORNECEDOR"), 860, 560});
    d.prefixo = false;
    // The function itself is handed over, not its result, so the company is read when the
    // parameters are asked for.
    d.parametros = empresa;
    return d;
}

TPESQUISA_FORNECEDOR::TPESQUISA_FORNECEDOR(QWidget *parent)
    : PesquisaParceiro(definicao(), FornecedorSelecionado, parent)
{
    // the supplier just registered among the names at once
    if (cmdCadastro)
        connect(cmdCadastro, &QPushButton::clicked, this, [this] {
            // Qt runs slots in connection order, so this comes after whatever the base constructor
            // tied to the button; a search hidden by then is not listed again.
            if (isVisible())
                PesquisarRazao(textoPesquisa());
        });
    dbgPesquisa->setToolTip(QStringLiteral("CLICK DUPLO PARA SELECIONAR O REGISTRO"));

    // the current row
    cmdUltimaCompra = PainelDoParceiro(
        {{"Endereço", "ENDERECO"},
         {"Número", "NUMERO", 70},
         {"Complemento", "COMPLEMENTO"},
         {"Bairro", "BAIRRO"},
         {"Cidade", "NOME_CIDADE"},
         {"Inscrição Estadual", "INSCRICAO", 150},
         {"Suframa", "SUFRAMA", 150},
         {"CNPJ", "CNPJ", 150},
         {"DDD", "DDD", 50},
         {"Fone", "FONEI", 120},
         {"Email", "EMAIL"},
         {"Última Compra", "ULTIMO_PEDIDO", 90},
         {"Data", "ULTIMA_DATA", 90},
         {"Total", "ULTIMO_VALOR", 110}},
        QStringLiteral("cmdUltimaCompra"));
    connect(cmdUltimaCompra, &QPushButton::clicked, this,
            [this] { UltimoDocumento(CompraSelecionada, QStringLiteral("MNUCOMPRAS"), QStringLiteral("TLCT_COMPRA")); });

    TeclasDoParceiro({"[F5] - Pesquisa Razão Social", "F3 - Pesquisa Nome Fantasia", "[F4] - Pesquisa CNPJ",
                      "[F8] - Contabilidade"});
}

// condicao and ordem are pasted into the SQL, so they must be fixed text; what the user typed goes
// in through valor. parametro is the placeholder's name without its colon.
void TPESQUISA_FORNECEDOR::listar(const QString &condicao, const QString &ordem, const QString &parametro,
                                  const QVariant &valor, bool todas)
{
    const QString sql = Colunas + QStringLiteral("WHERE ") + condicao + QStringLiteral(" ORDER BY ") + ordem;
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(sql);
    SQL_PESQUISA.setParam(parametro, valor);
    // The new statement carries :EMPRESA from Colunas, so it is bound here along with the search's
    // own value.
    SQL_PESQUISA.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    // another order than the name's: all rows, so that positioning by name
    // does not stop at the end of a packet; the whole register (nothing
    // typed) comes a packet at a time like the list by name
    PESQUISA.PacketRecords = todas ? -1 : definicao().pacote;
    PESQUISA.Open();
    PESQUISA.First();
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(QString::number(PESQUISA.RecordCount()) + QStringLiteral(" Registro(s) "));
}

void TPESQUISA_FORNECEDOR::PesquisarRazao(const QString &texto)
{
    ListaPorNome(padraoInicio(texto));
}

void TPESQUISA_FORNECEDOR::PesquisarFantasia(const QString &texto)
{
    listar(QStringLiteral("F.FANTASIA LIKE :FANTASIA ESCAPE '\\'"), QStringLiteral("F.FANTASIA"),
           QStringLiteral("FANTASIA"), padraoInicio(texto), !texto.trimmed().isEmpty());
}

void TPESQUISA_FORNECEDOR::PesquisarCodigo(const QString &codigo)
{
    // Text that is not a number converts to 0 and so looks for supplier 0; " 42 " looks for 42.
    listar(QStringLiteral("F.FORNECEDOR = :FORNECEDOR"), QStringLiteral("F.RAZAO"), QStringLiteral("FORNECEDOR"),
           codigo.trimmed().toLongLong());
}

void TPESQUISA_FORNECEDOR::consultarCnpj()
{
    // Cleared first, so that a code left by an earlier pick is not taken for this dialog's answer.
    RetornoPesquisa.clear();
    TCONSULTA_CNPJ_FORNECEDOR d(this);
    d.ShowModal();
    activateWindow();
    if (!RetornoPesquisa.trimmed().isEmpty())
        PesquisarCodigo(RetornoPesquisa);
}

bool TPESQUISA_FORNECEDOR::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        PesquisarRazao(textoPesquisa());
        return true;
    case Qt::Key_F4:
        consultarCnpj();
        return true;
    default:
        // F3 and F8, also named in the key legend, are left to the base class.
        return PesquisaParceiro::FormKeyDown(e);
    }
}

// ---- CNPJ look-up

namespace {

DefinicaoConsultaDocumento definicaoCnpjFornecedor()
{
    DefinicaoConsultaDocumento d;
    d.classe = QStringLiteral("TCONSULTA_CNPJ_FORNECEDOR");
    d.titulo = QStringLiteral("CONSULTA PESSOA JURIDICA");
    d.rotulo = QStringLiteral("Informe o CNPJ");
    d.campo = QStringLiteral("edtCNPJ");
    d.mascara = MascaraCNPJ;
    d.rotuloNome = QStringLiteral("Razão Social");
    d.painel = QStringLiteral("pnlRazao");
    d.dica = QStringLiteral("pnlDica");
    // Suppliers sharing a CNPJ come lowest code first. There is no city join here, so a code found
    // still has to pass the one in PesquisarCodigo.
    d.sql = QStringLiteral("SELECT FORNECEDOR AS CODIGO, RAZAO AS NOME FROM FORNECEDOR WHERE CNPJ = :DOCUMENTO ORDER BY FORNECEDOR");
    d.naoEncontrado = QStringLiteral("CNPJ NÃO ENCONTRADO !!!");
    // A "0" as the answer would pass the non-empty test in consultarCnpj and start a search for
    // supplier 0.
    d.escRespondeZero = false;
    return d;
}

} // namespace

TCONSULTA_CNPJ_FORNECEDOR::TCONSULTA_CNPJ_FORNECEDOR(QWidget *parent)
    : ConsultaDocumento(definicaoCnpjFornecedor(), parent)
{
}
