/*
 * Edits the closing values of one NF_ENTRADA row in a dialog that loads the row by the number
 * given to its constructor. definicao() describes the controls, the base class builds them and
 * runs the maintenance commands, and the overrides here narrow those commands to changing a row
 * that already exists. The row is loaded when the dialog is shown, not when it is constructed.
 * LimparXML goes through the same edit state as typed changes, so a cleared XML is saved or
 * cancelled together with them.
 */
#include "inbound_closing.h"

#include "core/forms/document_form.h"
#include "core/forms/record_values.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QPushButton>

namespace
{

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 110)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

// Starts from campo() with a width of 500, then sets three lines and switches maiusculas off, so
// messages and XML keep their letter case.
CampoCadastro memo(const char *controle, const char *coluna, const char *rotulo)
{
    CampoCadastro m = campo(controle, coluna, rotulo, 500);
    m.linhas = 3;
    m.maiusculas = false;
    return m;
}

} // namespace

DefinicaoCadastro TFECHAMENTO_NFENTRADA::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TFECHAMENTO_NFENTRADA"),
                                             QStringLiteral("FECHAMENTO DE NOTA FISCAL DE ENTRADA"),
                                             QStringLiteral("NF_ENTRADA"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("NUMERO");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.comConsultar = false;
    d.comImprimir = false;
    // base and volumes are built apart because novaColuna must be set on a named copy before the
    // list below takes them in.
    CampoCadastro base = NaoNegativo(campo("dbBaseIPI", "BASE_CALCULO_IPI", "Base IPI"));
    base.novaColuna = true;
    CampoCadastro volumes = NaoNegativo(campo("dbVolumes", "QUANTIDADE", "Volumes"));
    volumes.novaColuna = true;
    d.campos = {NaoNegativo(campo("dbTotalProdutos", "TOTAL_PRODUTOS", "Total Produtos")),
                NaoNegativo(campo("dbDesconto", "DESCONTO", "Desconto")),
                NaoNegativo(campo("dbBaseICMS", "BASE_CALCULO_ICMS", "Base ICMS")),
                NaoNegativo(campo("dbICMS", "ICMS", "ICMS")),
                NaoNegativo(campo("dbBaseST", "BASE_CALCULO_SUBSTITUICAO", "Base ICMS ST")),
                NaoNegativo(campo("dbST", "ICMS_SUBSTITUICAO", "ICMS ST")),
                NaoNegativo(campo("dbFunrural", "FUNRURAL", "Funrural")),
                NaoNegativo(campo("dbFrete", "FRETE", "Frete")),
                NaoNegativo(campo("dbSeguro", "SEGURO", "Seguro")),
                NaoNegativo(campo("dbOutras", "OUTRAS_DESPESAS", "Outras Despesas")),
                NaoNegativo(campo("dbTotal", "TOTAL", "Total da Nota")),
                base,
                NaoNegativo(campo("dbIPI", "IPI", "IPI")),
                NaoNegativo(campo("dbPIS", "PIS", "PIS")),
                NaoNegativo(campo("dbCOFINS", "COFINS", "COFINS")),
                volumes,
                campo("dbMarca", "MARCA", "Marca"),
                campo("dbEspecie", "ESPECIE", "Espécie"),
                NaoNegativo(campo("dbPesoBruto", "PESOBRUTO", "Peso Bruto")),
                NaoNegativo(campo("dbPesoLiquido", "PESOLIQUIDO", "Peso Líquido")),
                memo("dbMensagemAdicional", "MENSAGEMADICIONAL", "Informação Adicional"),
                memo("dbMensagemFiscal", "MENSAGEMFISCAL", "Informação Fiscal"),
                memo("dbXML", "XML", "XML - Autorização de USO"),
                PainelProprio(QStringLiteral("pnlBotoes"))};
    return d;
}

TFECHAMENTO_NFENTRADA::TFECHAMENTO_NFENTRADA(Connection *conexao, int numero, QWidget *parent)
    : CadastroBase(definicao(), conexao, parent), numero_(numero)
{
    QPushButton *limpar = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdLimparXML"),
                                        QStringLiteral("Limprar XML"));
    connect(limpar, &QPushButton::clicked, this, [this] { LimparXML(); });
}

// The base step runs first, then the row of numero_ is loaded into the finished controls.
void TFECHAMENTO_NFENTRADA::FormShow()
{
    CadastroBase::FormShow();
    Carregar(numero_);
}

void TFECHAMENTO_NFENTRADA::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2 || tag == 4)
        return; // the closing values of one invoice: nothing is added or deleted here
    CadastroBase::Manutencao(dados, tag);
}

// A TOTAL of 0.00 or -5.00 is refused with the focus put on dbTotal; 0.01 is enough to pass.
bool TFECHAMENTO_NFENTRADA::Validar()
{
    if (DecimalDoCampo(Dados(), "TOTAL").sign() <= 0) {
        Dialogs::Information(QStringLiteral("Informe o valor contábil !"));
        focar(QStringLiteral("dbTotal"));
        return false;
    }
    return true;
}

void TFECHAMENTO_NFENTRADA::LimparXML()
{
    ClientDataSet &t = Dados();
    if (!t.Active() || t.IsEmpty())
        return;
    // Tested before the edit state is entered, so a refusal leaves the record just as it was being
    // shown.
    if (InteiroDoCampo(t, "NFESTATUS") == 100) {
        Dialogs::Information(QStringLiteral("Atenção NFe com STATUS[100] !"));
        return;
    }
    // Tag 3 starts the edit that the assignment below needs. When an edit is already open it is
    // kept, with whatever was typed in it.
    if (!editando())
        Manutencao(t, 3);
    // An invalid QVariant carries no value at all, which is different from storing an empty text.
    DefinirCampo(t, "XML", QVariant());
}

// Controls are told apart by object name: the prefix covers both message memos and dbXML is
// matched whole. Without a focused widget the name is empty, matches neither, and the key goes to
// the base class.
bool TFECHAMENTO_NFENTRADA::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString nome = w ? w->objectName() : QString();
    const bool memo = nome.startsWith(QLatin1String("dbMensagem")) || nome == QLatin1String("dbXML");
    if (memo && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Up ||
                 e->key() == Qt::Key_Down))
        return false; // the memo keeps its lines
    return CadastroBase::FormKeyDown(e);
}
