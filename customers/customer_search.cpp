/*
 * Lists customers by name, trade name, city, salesperson or code, colours the rows and checks a
 * customer before it is picked. Apart from the name search, each list goes through one routine
 * that replaces the SQL, binds one parameter and reopens the dataset PESQUISA. The row colours,
 * the registration message, the pick and the transfer all read that same dataset. Some keys first
 * ask another form for a code and then list by it. The colour and message rules take plain
 * strings, so they depend on no open form.
 */
#include "customer_search.h"

#include "customer_transfer.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/forms/search_sql.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/masks.h"
#include "core/utils/state_registration.h"
#include "core/utils/text_routines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A customer whose city code names no city is listed all the same: the
// city's name and state are looked up for each row read (a packet at a
// time), so the count of a list reads the customers alone.
const QString Colunas = QStringLiteral(
    "SELECT C.CLIENTE, C.BLOQUEADO, C.ATIVO, C.FANTASIA, C.RAZAO, C.CADASTRO, "
    "(SELECT D.DESCRICAO FROM CIDADE D WHERE D.CIDADE = C.CIDADE) AS NOME_CIDADE, C.PESSOA, "
    "C.CNPJ, C.INSCRICAO, C.CPF, C.ENDERECO, C.COMPLEMENTO, C.NUMERO, C.BAIRRO, C.CEP, C.DDD, C.FONEI, C.FONEII, "
    "C.FONEIII, C.ULTIMO_PEDIDO, C.ULTIMO_PEDIDO_DATA, C.ULTIMO_PEDIDO_TOTAL, C.PROFISSAO, C.CONTATO, C.EMAIL, "
    "C.MENSAGEM_SELECIONAR, C.LIMITE, C.RG, C.SSP, C.SUFRAMA, C.VENDEDOR, C.PLANO_CONTAS, C.COMPRA_DIA, "
    "(SELECT U.UF FROM CIDADE U WHERE U.CIDADE = C.CIDADE) AS UF, 0 AS DIA_ULTIMO_PEDIDO FROM CLIENTE C ");

// Limits the registration check to a "J" customer, in either case and with outer blanks ignored,
// that has something typed. An empty registration is therefore not reported as wrong.
bool juridicaComInscricao(const QString &pessoa, const QString &inscricao)
{
    return pessoa.trimmed().toUpper() == QLatin1String("J") && !inscricao.trimmed().isEmpty();
}

// paints each row in the colours its customer calls for
class DelegadoCores : public QStyledItemDelegate
{
public:
    DelegadoCores(const TPESQUISA_CLIENTE *pesquisa, QObject *pai) : QStyledItemDelegate(pai), pesquisa_(pesquisa) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        // The base goes first because it sets the background brush from the model and would
        // overwrite a colour put there earlier.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (const auto cores = pesquisa_->CoresDaLinha(indice.row())) {
            opcao->backgroundBrush = cores->fundo;
            // An invalid colour means the rule asks for no text colour, so the palette's own one
            // stays.
            if (cores->texto.isValid())
                opcao->palette.setColor(QPalette::Text, cores->texto);
        }
    }

private:
    // Borrowed, not owned: the form creates the delegate and passes itself in.
    const TPESQUISA_CLIENTE *pesquisa_;
};

} // namespace

// The rules run from weakest to strongest: the last one that applies gives the background, while
// the black text of the first is carried along. A blocked, inactive "J" customer with a wrong
// registration goes yellow, red and then grey, still with black text. Blocked alone gives red with
// no text colour. No value means the row keeps its normal look.
std::optional<CoresLinha> CoresCliente(const QString &pessoa, const QString &inscricao, const QString &uf,
                                       const QString &bloqueado, const QString &ativo)
{
    std::optional<CoresLinha> r;
    if (juridicaComInscricao(pessoa, inscricao) && !ValidarIE(RemoverCaracteresEspeciais(inscricao.trimmed()), uf.trimmed()))
        r = CoresLinha{Qt::yellow, Qt::black};
    if (bloqueado.trimmed().toUpper() == QLatin1String("S"))
        r = CoresLinha{Qt::red, r ? r->texto : QColor()};
    // Anything but "S" counts as inactive, an empty ATIVO included.
    if (ativo.trimmed().toUpper() != QLatin1String("S"))
        r = CoresLinha{QColor(162, 162, 162), r ? r->texto : QColor()};
    return r;
}

// An empty result means there is nothing to report. The label shows it as it is, and the pick
// tests for it before warning.
QString MensagemIECliente(const QString &pessoa, const QString &inscricao, const QString &uf)
{
    if (juridicaComInscricao(pessoa, inscricao) && !ValidarIE(inscricao.trimmed(), uf.trimmed()))
        return QStringLiteral("Inscrição Estadual Inválida !!!");
    return {};
}

DefinicaoPesquisa TPESQUISA_CLIENTE::definicao()
{
    // STARTING WITH: the name index serves it and the text is matched as typed
    DefinicaoPesquisa d = DefinicaoPesquisaParceiro(
        {QStringLiteral("TPESQUISA_CLIENTE"), QStringLiteral("PESQUISA DE CLIENTES"),
         Colunas + QStringLiteral("WHERE C.RAZAO STARTING WITH :RAZAO ORDER BY C.RAZAO"), QStringLiteral("CLIENTE"),
         QStringLiteral("Cliente"), QStringLiteral("MNUClientes"), QStringLiteral("TCADCliente"), 900, 600});
    d.prefixo = true;
    // the trade-name list (F3) is positioned by the trade name
    d.posicionaPelaOrdem = true;
    return d;
}

TPESQUISA_CLIENTE::TPESQUISA_CLIENTE(QWidget *parent) : PesquisaParceiro(definicao(), ClienteSelecionado, parent)
{
    // A view does not take ownership of its delegate, so the grid is also given as the parent that
    // frees it.
    dbgPesquisa->setItemDelegate(new DelegadoCores(this, dbgPesquisa));
    CadastrarPorAltC(); // F2 searches the name
    // the pick goes through the customer's checks
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
    // Must follow the disconnect above, which drops every double-click connection from the grid to
    // this form and would drop this one too.
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { EscolherCliente(); });

    cmdPedido = PainelDoParceiro(
        {{"Cadastro", "CADASTRO", 90},
         {"Último Pedido", "ULTIMO_PEDIDO", 90},
         {"Data Pedido", "ULTIMO_PEDIDO_DATA", 90},
         {"Total", "ULTIMO_PEDIDO_TOTAL", 110},
         {"Cidade", "NOME_CIDADE"},
         {"UF", "UF", 40},
         {"DDD", "DDD", 50},
         {"Fone I", "FONEI", 120},
         {"Fone II", "FONEII", 120},
         {"Fone III", "FONEIII", 120},
         {"Endereço", "ENDERECO"},
         {"Número", "NUMERO", 70},
         {"Complemento", "COMPLEMENTO"},
         {"Bairro", "BAIRRO"},
         {"CNPJ", "CNPJ", 150},
         {"Inscrição Estadual", "INSCRICAO", 150},
         {"Contato", "CONTATO"},
         {"email", "EMAIL"},
         {"Limite Crédito", "LIMITE", 110},
         {"Vendedor", "VENDEDOR", 70},
         {"Mensagem", "MENSAGEM_SELECIONAR"}},
        QStringLiteral("cmdPedido"));
    // The details group is reached through the returned button, which has to sit directly in it:
    // the cast gives null for a parent of another class.
    auto *detalhe = qobject_cast<QGroupBox *>(cmdPedido->parentWidget());
    lblMensagemIE = new QLabel(detalhe);
    lblMensagemIE->setObjectName(QStringLiteral("lblMensagemIE"));
    lblMensagemIE->setStyleSheet(QStringLiteral("color: red"));
    lblMensagemIE->setWordWrap(true);
    ColocarAoLado(detalhe, QStringLiteral("INSCRICAO"), lblMensagemIE);
    connect(cmdPedido, &QPushButton::clicked, this,
            [this] { UltimoDocumento(PedidoSelecionado, QStringLiteral("MNUPEDIDOS"), QStringLiteral("TLCT_VENDA")); });
    // Keeps the message in step when the data source reports a change. The list methods also
    // refresh it themselves after loading.
    connect(DataSource_, &DataSource::dataChanged, this, [this] { mostrarMensagemIE(); });

    QHBoxLayout *teclas = TeclasDoParceiro({"[F2] - Pesquisa Nome/Razao", "[F3] - Pesquisa Fantasia",
                                            "[F4] - Pesquisa CNPJ", "[F5] - Pesquisa CPF", "[F6] - Pesquisa Cidades",
                                            "[F7] - Pesquisa Vendedores", "[F8] - Contabilidade"});
    // not part of the layout's visible controls: nothing shows it
    btnTransferir = new QPushButton(QStringLiteral("Transferir"), Box);
    btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
    btnTransferir->setFocusPolicy(Qt::NoFocus);
    btnTransferir->setVisible(false);
    teclas->addWidget(btnTransferir);
    connect(btnTransferir, &QPushButton::clicked, this, [this] { Transferir(); });
}

// Defaulted here, where the include of customer_transfer.h makes the held transfer type complete
// for its destruction.
TPESQUISA_CLIENTE::~TPESQUISA_CLIENTE() = default;

// Copies the current row into a plain record and hands it over. The question comes first, so a
// "no" ends it quietly even with an empty list, while a "yes" without a row throws.
void TPESQUISA_CLIENTE::Transferir()
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma Transferencia ???")))
        return;
    if (!PESQUISA.Active() || PESQUISA.IsEmpty())
        throw std::runtime_error("Transferência do cliente ao banco externo: nenhum cliente selecionado.");
    // NULL columns travel as empty strings.
    auto texto = [this](const char *c) {
        const Field &f = PESQUISA.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QString() : f.AsString();
    };
    ClienteParaTransferir cliente;
    cliente.cnpj = texto("CNPJ");
    cliente.fantasia = texto("FANTASIA");
    cliente.razao = texto("RAZAO");
    cliente.endereco = texto("ENDERECO");
    cliente.bairro = texto("BAIRRO");
    cliente.cep = texto("CEP");
    cliente.fonei = texto("FONEI");
    cliente.foneii = texto("FONEII");
    cliente.cpf = texto("CPF");
    cliente.rg = texto("RG");
    cliente.ssp = texto("SSP");
    cliente.inscricao = texto("INSCRICAO");
    cliente.contato = texto("CONTATO");
    cliente.bloqueado = texto("BLOQUEADO");
    // Built on the first transfer and then reused by this form. If building it throws, nothing is
    // stored and the next transfer tries again.
    if (!transferencia_)
        transferencia_ = std::make_unique<TransferenciaCliente>(ConfiguracaoTransferencia::daInstalacao());
    transferencia_->Transferir(cliente);
}

// Reads the cells of the given row by position and leaves the current record where it is, since
// the delegate asks for whichever row is being painted.
std::optional<CoresLinha> TPESQUISA_CLIENTE::CoresDaLinha(int linha) const
{
    ClientDataSet &ds = const_cast<ClientDataSet &>(PESQUISA);
    // Guards the cell reads below against a closed dataset or a row outside those loaded. The row
    // is then painted without special colours.
    if (!ds.Active() || linha < 0 || linha >= ds.RecordCount())
        return std::nullopt;
    // A column absent from the list reads as empty. For ATIVO that would mean grey, as only "S" is
    // active.
    auto celula = [&](const char *campo) {
        const Field *f = ds.FindField(QString::fromLatin1(campo));
        return f ? dbvalue::toString(ds.cell(linha, f->index())) : QString();
    };
    return CoresCliente(celula("PESSOA"), celula("INSCRICAO"), celula("UF"), celula("BLOQUEADO"), celula("ATIVO"));
}

// Without a current row the label is cleared, so the message of an earlier customer does not
// remain.
void TPESQUISA_CLIENTE::mostrarMensagemIE()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty()) {
        lblMensagemIE->clear();
        return;
    }
    auto campo = [this](const char *c) { return PESQUISA.FieldByName(QString::fromLatin1(c)).AsString(); };
    lblMensagemIE->setText(MensagemIECliente(campo("PESSOA"), campo("INSCRICAO"), campo("UF")));
}

// Builds the statement from the fixed columns, one condition and an optional order. A city search
// ends in "WHERE C.CIDADE = :CIDADE ORDER BY C.RAZAO". The name in parametro must be the one used
// in condicao, and the value is bound rather than joined into the text.
void TPESQUISA_CLIENTE::listar(const QString &condicao, const QString &ordem, const QString &parametro,
                               const QVariant &valor)
{
    const QString sql =
        Colunas + QStringLiteral("WHERE ") + condicao + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem);
    PararContagem();
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(sql);
    // The former list may have bound another name, such as FANTASIA, which the new statement does
    // not contain.
    SQL_PESQUISA.clearParams();
    SQL_PESQUISA.setParam(parametro, valor);
    PESQUISA.PacketRecords = definicao().pacote;
    PESQUISA.Open();
    PESQUISA.First();
    // Derived from the same SQL, so the total follows the condition just opened.
    MostrarContagem(ContagemDaConsulta(sql));
    mostrarMensagemIE();
}

// Uses the inherited name list instead of listar, so the message has to be refreshed here.
void TPESQUISA_CLIENTE::PesquisarRazao(const QString &texto)
{
    ListaPorNome(texto);
    mostrarMensagemIE();
}

void TPESQUISA_CLIENTE::PesquisarFantasia(const QString &texto)
{
    listar(QStringLiteral("C.FANTASIA STARTING WITH :FANTASIA"), QStringLiteral("C.FANTASIA"), QStringLiteral("FANTASIA"),
           texto);
}

void TPESQUISA_CLIENTE::PesquisarCidade(const QVariant &cidade)
{
    listar(QStringLiteral("C.CIDADE = :CIDADE"), QStringLiteral("C.RAZAO"), QStringLiteral("CIDADE"), cidade);
}

void TPESQUISA_CLIENTE::PesquisarVendedor(const QVariant &vendedor)
{
    listar(QStringLiteral("C.VENDEDOR = :VENDEDOR"), QStringLiteral("C.RAZAO"), QStringLiteral("VENDEDOR"), vendedor);
}

void TPESQUISA_CLIENTE::PesquisarCodigo(const QVariant &cliente)
{
    // one customer: no order to sort by
    listar(QStringLiteral("C.CLIENTE = :CLIENTE"), QString(), QStringLiteral("CLIENTE"), cliente);
}

// Both Enter and a double click end here. A wrong registration only warns and the checks go on; an
// inactive customer, or no row at all, stops the pick and returns the focus to the grid. The
// customer's own message is shown last, before the inherited pick runs. An inactive customer with
// a wrong registration therefore brings up two messages.
void TPESQUISA_CLIENTE::EscolherCliente()
{
    const bool temLinha = PESQUISA.Active() && !PESQUISA.IsEmpty();
    auto campo = [this](const char *c) { return PESQUISA.FieldByName(QString::fromLatin1(c)).AsString(); };
    if (temLinha && !MensagemIECliente(campo("PESSOA"), campo("INSCRICAO"), campo("UF")).isEmpty())
        Dialogs::Information(QStringLiteral("A inscrição do cliente esta errada. Corrija antes de gerar a nota eletrônica.\r"
                                        "Caso contrário a nota fiscal será rejeitada !!!"));
    // The row test stands first so that campo is not called on a closed or empty dataset.
    if (!temLinha || campo("ATIVO").trimmed().toUpper() != QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Cliente Inativo !!!"));
        dbgPesquisa->setFocus();
        return;
    }
    const QString mensagem = campo("MENSAGEM_SELECIONAR").trimmed();
    if (!mensagem.isEmpty())
        Dialogs::Information(mensagem);
    Escolher();
}

void TPESQUISA_CLIENTE::consultarDocumento(bool cnpj)
{
    // Emptied first, so that a code from an earlier search is not taken as the answer when the
    // dialog is left without a pick.
    RetornoPesquisa.clear();
    if (cnpj) {
        TCONSULTA_CNPJ d(this);
        d.ShowModal();
    } else {
        TCONSULTA_CPF d(this);
        d.ShowModal();
    }
    activateWindow();
    // "0" (the look-up left with Sair) is no customer
    const QString codigo = RespostaPesquisa();
    if (!codigo.isEmpty())
        PesquisarCodigo(codigo.toLongLong());
}

// The flag cidade decides which column the returned code filters, so it must agree with classe. An
// empty answer keeps the present list.
void TPESQUISA_CLIENTE::pesquisaDeOutraArea(const QString &classe, bool cidade)
{
    const QString codigo = AbrirPesquisa(classe);
    activateWindow();
    if (codigo.isEmpty())
        return;
    if (cidade)
        PesquisarCidade(codigo.toLongLong());
    else
        PesquisarVendedor(codigo.toLongLong());
}

// Returning true marks the key as handled. Keys without a case, F3 and F8 among them, go on to the
// inherited handler.
bool TPESQUISA_CLIENTE::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        PesquisarRazao(textoPesquisa());
        return true;
    case Qt::Key_F4:
        consultarDocumento(true);
        return true;
    case Qt::Key_F5:
        consultarDocumento(false);
        return true;
    case Qt::Key_F6:
        pesquisaDeOutraArea(QStringLiteral("TPESQUISA_CIDADE"), true);
        return true;
    case Qt::Key_F7:
        pesquisaDeOutraArea(QStringLiteral("TPESQUISA_VENDEDOR"), false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EscolherCliente();
        return true;
    default:
        return PesquisaParceiro::FormKeyDown(e);
    }
}

// ---- look-ups by document

namespace {

// One definition serves both documents, with cnpj choosing the texts, mask and query. The two
// queries return the same column names, CODIGO and NOME, though the name comes from RAZAO for a
// CNPJ and from FANTASIA for a CPF.
DefinicaoConsultaDocumento definicaoDocumentoCliente(bool cnpj)
{
    DefinicaoConsultaDocumento d;
    d.classe = cnpj ? QStringLiteral("TCONSULTA_CNPJ") : QStringLiteral("TCONSULTA_CPF");
    d.titulo = cnpj ? QStringLiteral("CONSULTA PESSOA JURIDICA") : QStringLiteral("CONSULTA PESSOA FISICA");
    d.rotulo = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    d.campo = cnpj ? QStringLiteral("edtCNPJ") : QStringLiteral("edtCPF");
    d.mascara = cnpj ? MascaraCNPJ : MascaraCPF;
    d.cpf = !cnpj;
    d.rotuloNome = cnpj ? QStringLiteral("Razão Social") : QStringLiteral("Nome do Cliente");
    d.painel = QStringLiteral("pnlCliente");
    // Several customers may share a document; ordering by code puts the lowest one first.
    d.sql = cnpj ? QStringLiteral("SELECT CLIENTE AS CODIGO, RAZAO AS NOME FROM CLIENTE WHERE CNPJ = :DOCUMENTO ORDER BY CLIENTE")
                 : QStringLiteral("SELECT CLIENTE AS CODIGO, FANTASIA AS NOME FROM CLIENTE WHERE CPF = :DOCUMENTO ORDER BY CLIENTE");
    d.naoEncontrado = cnpj ? QStringLiteral("CNPJ Não encontrado !!!") : QStringLiteral("CPF Sem Registro !!!");
    return d;
}

} // namespace

// Adds no behaviour of its own: the flag picks the definition and the base does the rest.
ConsultaDocumentoCliente::ConsultaDocumentoCliente(bool cnpj, QWidget *parent)
    : ConsultaDocumento(definicaoDocumentoCliente(cnpj), parent)
{
}
