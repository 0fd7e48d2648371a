/*
 * Edits the closing values of the outbound invoice held in the shared SAIDA dataset, and finds
 * invoices by fiscal number to load them there. A single field table, campos(), drives the closing
 * form: its layout, the lock of an authorised invoice, the first focus and the check for changes
 * on saving. Saving posts the row, reads the status again inside a transaction, applies the row
 * and carries the new total to the order, and puts the typed values back when any of that is
 * refused. The consultation leaves its result in NumeroNFSaida and in the datasets other invoice
 * forms read.
 */
#include "invoice_closing_forms.h"

#include "numbering_layout.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "sales/order_approval.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>

namespace {

// Compared with NFESTATUS twice: on the loaded row, for the lock on screen, and on the row read
// again in Grava, for the lock on saving.
constexpr int kAutorizada = 100;
const QString kAvisoAutorizada = QStringLiteral("Atenção NFe com STATUS[100] !");

TDMEscrita &escrita()
{
    // The forms bind their controls to this module's datasets, so a missing module stops here with
    // a clear message instead of a null dereference later.
    if (!DMEscrita)
        throw std::logic_error("DMEscrita não foi criado");
    return *DMEscrita;
}

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 110)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

CampoCadastro valor(const char *controle, const char *coluna, const char *rotulo)
{
    return NaoNegativo(campo(controle, coluna, rotulo));
}

// Free text over several lines: it keeps the case as typed, unlike the fields that leave
// maiusculas at its default.
CampoCadastro texto(const char *controle, const char *coluna, const char *rotulo, int linhas)
{
    CampoCadastro c = campo(controle, coluna, rotulo, 460);
    c.linhas = linhas;
    c.maiusculas = false;
    return c;
}

} // namespace

// ---- closing

std::vector<CampoCadastro> TFECHAMENTO_NFSAIDA::campos()
{
    // The table is built anew on each call and is read by the layout, aplicarTrava, FocarEdicao,
    // CampoDaColuna and Grava. A field added here is therefore locked on an authorised invoice and
    // counted as a change on saving without further code; to leave it open there, its column must
    // also go into livresNaAutorizada. The order matters too, since FocarEdicao takes the first
    // enabled control.
    CampoCadastro tipoFrete = campo("dbTipoFrete", "TIPO_FRETE", "Tipo Frete", 260);
    tipoFrete.itens = {QStringLiteral("0 - Por Conta do Emitente"), QStringLiteral("1 - Por Conta do Destinatário/Remente"),
                       QStringLiteral("2 - Por Conta de Terceiros"), QStringLiteral("9 - Sem Frete")};
    // With one character kept, choosing "2 - Por Conta de Terceiros" stores "2", the same form as
    // the "9" that Grava fills in for an empty value.
    tipoFrete.tamanhoValor = 1; // the column keeps the leading digit
    CampoCadastro protocolo = campo("dbProtocolo", "PROTOCOLO", "Procolo NFe", 180);
    protocolo.maiusculas = false;
    return {valor("dbTotalProduto", "TOTAL_PRODUTO", "Total Produtos"),
            valor("dbDesconto", "DESCONTO", "Desconto Comercial"),
            valor("dbBaseCalculoICMS", "BASE_CALCULO_ICMS", "Base Cálculo ICMS"),
            valor("dbICMS", "ICMS", "Total ICMS"),
            valor("dbFrete", "FRETE", "Total Frete"),
            valor("dbSeguro", "SEGURO", "Total Seguro"),
            valor("dbOutras", "OUTRAS_ICMS", "Outras"),
            valor("dbTotal", "TOTAL", "Total Nota Fiscal"),
            valor("dbQuantidade", "QUANTIDADE", "Volumes"),
            campo("dbMarca", "MARCA", "Marca", 140),
            campo("dbEspecie", "ESPECIE", "Espécie", 140),
            valor("dbPesoBruto", "PESOBRUTO", "Peso Bruto"),
            valor("dbPesoLiquido", "PESOLIQUIDO", "Peso Líquido"),
            valor("dbIsentas", "ISENTAS_ICMS", "Isentas"),
            valor("dbTotalISS", "TOTAL_ISS", "Total ISS"),
            NaoNegativo(campo("dbOS", "OS", "Ordem Serviço", 90)),
            tipoFrete,
            campo("dbRequisicao", "REQUISICAO", "Requisição/Autorização", 110),
            valor("dbPIS", "PIS", "Total PIS"),
            valor("dbCOFINS", "COFINS", "Total COFINS"),
            valor("dbIPI", "IPI", "Total IPI"),
            valor("dbBaseCalculoSubstituicao", "BASE_CALCULO_SUBSTITUICAO", "Base Cálculo Substituição Tributária"),
            valor("dbICMSSubstituicao", "ICMS_SUBSTITUICAO", "Total ICMS Substituição"),
            valor("dbBaseCalculoPIS", "BASE_CALCULO_PIS", "Base Cálculo PIS"),
            valor("dbBaseCalculoCOFINS", "BASE_CALCULO_COFINS", "Base Cálculo Cofins"),
            valor("dbBaseCalculoIPI", "BASE_CALCULO_IPI", "Base Cálculo IPI"),
            valor("dbDescontoICMS", "DESCONTO_ICMS", "Desconto ICMS"),
            texto("dbMensagemAdicional", "MENSAGEMADICIONAL", "Informação Adicional", 3),
            texto("dbMensagemFiscal", "MENSAGEMFISCAL", "Informação Fiscal", 3),
            texto("dbXML", "XML", "XML", 4),
            protocolo};
}

TFECHAMENTO_NFSAIDA::TFECHAMENTO_NFSAIDA(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TFECHAMENTO_NFSAIDA"));
    setCaption(QStringLiteral("MANUTENÇÃO DE NOTAS FISCAIS"));
    setNavigationKeys(true);
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações !"));
    DATASOURCE = new DataSource(&escrita().SAIDA, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    // The tags 3, 5, 6 and 9 are the actions this form offers, matching the F3, F5, F6 and F9
    // shown in the key bar below.
    MontarAcoes(DATASOURCE, {3, 5, 6, 9});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(TB_OPCAO);
    raiz->addWidget(MontarCampos(campos(), DATASOURCE, this), 1);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 0, 12, 6);
    cmdLimparXML = new QPushButton(QStringLiteral("Limprar XML"), this);
    cmdLimparXML->setObjectName(QStringLiteral("cmdLimparXML"));
    // Without focus of its own, a click on the button leaves the cursor in the field being edited.
    cmdLimparXML->setFocusPolicy(Qt::NoFocus);
    connect(cmdLimparXML, &QPushButton::clicked, this, [this] { LimparXML(); });
    botoes->addWidget(cmdLimparXML);
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    MontarBarraTeclas({QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                       QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);
    // The lock depends on the row on show, so it is worked out again whenever the dataset reports
    // new data.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { aplicarTrava(); });
    AtualizarBotoes();
}

bool TFECHAMENTO_NFSAIDA::autorizada() const
{
    // A closed or empty dataset counts as not authorised. The status is the one loaded with the
    // form's row, which may be older than the database; Grava asks the database again. The
    // const_cast is there for FieldByName, and the field is only read.
    const ClientDataSet &ds = escrita().SAIDA;
    return ds.Active() && !ds.IsEmpty() &&
           const_cast<ClientDataSet &>(ds).FieldByName(QStringLiteral("NFESTATUS")).AsInteger() == kAutorizada;
}

QStringList TFECHAMENTO_NFSAIDA::livresNaAutorizada() const
{
    // These are column names, compared with CampoCadastro::campo and not with the control names.
    // aplicarTrava and Grava both use this list, so what the screen leaves open is also what
    // saving accepts.
    QStringList livres{QStringLiteral("PROTOCOLO")};
    if (direitoSuper_)
        livres << QStringLiteral("OS") << QStringLiteral("REQUISICAO");
    return livres;
}

void TFECHAMENTO_NFSAIDA::aplicarTrava()
{
    // On an authorised invoice a user without the super right gets dbProtocolo alone enabled; with
    // the right, dbOS and dbRequisicao are enabled as well. On any other invoice every control of
    // the table is enabled again, which undoes the lock left by the invoice shown before.
    const bool trava = autorizada();
    const QStringList livres = livresNaAutorizada();
    for (const CampoCadastro &c : campos())
        if (QWidget *w = findChild<QWidget *>(c.controle))
            w->setEnabled(!trava || livres.contains(c.campo));
}

void TFECHAMENTO_NFSAIDA::FormShow()
{
    Form::FormShow();
    // The right has to be known before aplicarTrava runs, because livresNaAutorizada reads it; in
    // the other order the service order and requisition would stay locked for a super user.
    direitoSuper_ = DireitoSuperItem(QString::fromLatin1(ItemMenuNotaSaida));
    aplicarTrava();
    AtualizarBotoes();
}

void TFECHAMENTO_NFSAIDA::FocarEdicao()
{
    // Picks the first enabled control in table order. On an open invoice that is dbTotalProduto;
    // on an authorised one it is dbOS for a super user and dbProtocolo for the others.
    for (const CampoCadastro &c : campos())
        if (QWidget *w = findChild<QWidget *>(c.controle); w && w->isEnabled()) {
            w->setFocus();
            return;
        }
}

std::pair<QWidget *, QString> TFECHAMENTO_NFSAIDA::CampoDaColuna(const QString &coluna) const
{
    // Leads from a column name to its control and label, ignoring case. A column that is not on
    // this form gives a null widget and an empty label, which the caller has to expect.
    for (const CampoCadastro &c : campos())
        if (c.campo.compare(coluna, Qt::CaseInsensitive) == 0)
            return {findChild<QWidget *>(c.controle), c.rotulo};
    return {nullptr, {}};
}

bool TFECHAMENTO_NFSAIDA::Grava()
{
    // Moves the text still in the focused control into the dataset first, so that the comparison
    // with the old values below sees it.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    ClientDataSet &ds = escrita().SAIDA;
    // the closing columns the user changed, for the lock of an invoice
    // authorised meanwhile
    QStringList mudadas;
    // Collected before the defaults are filled in: the "9" put in an empty TIPO_FRETE and the copy
    // into VALOR_CONTABIL are not the user's changes and must not trip the lock.
    for (const CampoCadastro &c : campos()) {
        const Field &f = ds.FieldByName(c.campo);
        if (f.Value() != f.OldValue())
            mudadas << c.campo;
    }
    Field &tipoFrete = ds.FieldByName(QStringLiteral("TIPO_FRETE"));
    if (tipoFrete.AsString().trimmed().isEmpty())
        tipoFrete.setAsString(QStringLiteral("9"));
    ds.FieldByName(QStringLiteral("VALOR_CONTABIL")).setValue(ds.FieldByName(QStringLiteral("TOTAL")).Value());

    // The position and all values are kept before Post, since a refusal cancels the pending update
    // and the row then has to be rebuilt as it was typed. The snapshot already holds the two
    // defaults above.
    const int registro = ds.RecNo();
    std::vector<QVariant> valores;
    for (int i = 0; i < ds.FieldCount(); ++i)
        valores.push_back(ds.Fields(i).Value());
    ds.Post();

    std::optional<DbError> recusa;
    bool travada = false;
    {
        Connection &c = VIVudorov->CONEXAO;
        TransactionScope tx(c);
        ::Query status(&c);
        // The invoice may have been authorised after this form loaded it, so the status is read
        // again on the connection that will write the row, before anything is applied.
        status.setSQL(QStringLiteral("SELECT NFESTATUS FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        status.setParam(QStringLiteral("EMPRESA"), ds.FieldByName(QStringLiteral("EMPRESA")).Value());
        status.setParam(QStringLiteral("NUMERO"), ds.FieldByName(QStringLiteral("NUMERO")).Value());
        status.Open();
        const QStringList livres = livresNaAutorizada();
        // One changed column outside the free list is enough to refuse the whole save. On an
        // invoice authorised meanwhile, a new PROTOCOLO alone goes through, but PROTOCOLO together
        // with FRETE does not, and nothing is written.
        if (!status.IsEmpty() && dbvalue::toInt(status.value(QStringLiteral("NFESTATUS"))) == kAutorizada)
            for (const QString &m : mudadas)
                travada = travada || !livres.contains(m);
        if (!travada) {
            recusa = AplicarOuDesfazer(ds);
            if (!recusa) {
                // the total typed is what the order's customer owes
                try {
                    ::Query pedido(&c);
                    pedido.setSQL(QStringLiteral("SELECT EMPRESA, PEDIDO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND "
                                                 "NUMERO = :NUMERO"));
                    pedido.setParam(QStringLiteral("EMPRESA"), ds.FieldByName(QStringLiteral("EMPRESA")).Value());
                    pedido.setParam(QStringLiteral("NUMERO"), ds.FieldByName(QStringLiteral("NUMERO")).Value());
                    pedido.Open();
                    // Runs after the invoice row is applied and in the same transaction, so the
                    // order's amounts are worked out from the new total. An invoice whose PEDIDO
                    // is not above zero has no order to adjust.
                    if (!pedido.IsEmpty() && dbvalue::toInt(pedido.value(QStringLiteral("PEDIDO"))) > 0)
                        ReceberNoTotalDasNotas(c, int(dbvalue::toInt(pedido.value(QStringLiteral("EMPRESA")))),
                                               int(dbvalue::toInt(pedido.value(QStringLiteral("PEDIDO")))));
                } catch (const DbError &e) {
                    // Treated like a refusal of the invoice itself: the commit is skipped, so the
                    // invoice does not keep a total that its order failed to take.
                    recusa = e;
                }
            }
            if (!recusa) {
                // The one path that commits; a lock or a refusal leaves the scope without reaching
                // it. The messages are shown further down, after the transaction has ended.
                tx.commit();
            }
        }
    }
    if (!travada && !recusa) {
        AtualizarBotoes();
        return true;
    }
    // back to what the user typed, still being edited
    if (ds.State() != DataSetState::Browse)
        ds.Cancel();
    // Drops the posted change first, then returns to the same record and writes the snapshot over
    // it in edit mode. The user can correct a value and save again, and the old values stay
    // available to the next comparison. Calculated fields are skipped, as they follow from the
    // others.
    ds.CancelUpdates();
    ds.setRecNo(registro);
    ds.Edit();
    for (int i = 0; i < ds.FieldCount() && i < int(valores.size()); ++i)
        if (!ds.Fields(i).Calculated())
            ds.Fields(i).setValue(valores[size_t(i)]);
    if (travada)
        Dialogs::Warning(kAvisoAutorizada);
    else
        MostrarRecusa(*recusa);
    AtualizarBotoes();
    return false;
}

void TFECHAMENTO_NFSAIDA::LimparXML()
{
    // Empties the column in the dataset, opening the edit when there is none. The database changes
    // when the user saves, and cancelling the edit brings the text back.
    ClientDataSet &ds = escrita().SAIDA;
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (autorizada()) {
        Dialogs::Warning(kAvisoAutorizada);
        return;
    }
    if (!editando())
        ds.Edit();
    ds.FieldByName(QStringLiteral("XML")).setAsString(QString());
    AtualizarBotoes();
}

// ---- consultation

bool AbrirNotaSaidaCompartilhada(int numero)
{
    // All five datasets take the same key of company and number. The detail sets are reopened even
    // when the header is not found, so they do not go on showing the lines of the invoice opened
    // before; the answer depends on the header alone.
    TDMEscrita &e = escrita();
    const QVariantList chave{EmpresaAtual, numero};
    const bool achou = AbrirConsulta(e.SQL_SAIDA, e.SAIDA, chave);
    AbrirConsulta(e.SQL_SAIDA_ITEM, e.SAIDA_ITEM, chave);
    AbrirConsulta(e.SQL_SAIDA_SERVICO, e.SAIDA_SERVICO, chave);
    AbrirConsulta(e.SQL_SAIDA_ESCRITA, e.SAIDA_ESCRITA, chave);
    AbrirConsulta(e.SQL_SAIDA_IPI, e.SAIDA_IPI, chave);
    return achou;
}

TCONSULTA_NFSAIDA::TCONSULTA_NFSAIDA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_NFSAIDA"));
    setCaption(QStringLiteral("CONSULTA NOTA FISCAL"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    txtNF = CampoNumerico(this, raiz, QStringLiteral("Número Nota Fiscal"), QStringLiteral("txtNF"), 110, 9);
    txtModelo = CampoNumerico(this, raiz, QStringLiteral("Modelo"), QStringLiteral("txtModelo"), 110, 9);
    txtModelo->setToolTip(QStringLiteral("Pressione [F1]"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addWidget(cmdConsultar);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    SB_Panel0 = BarraStatusSimples(this, raiz, &SB);
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(380, 150);
}

void TCONSULTA_NFSAIDA::FormShow()
{
    Form::FormShow();
    txtNF->setFocus();
}

int TCONSULTA_NFSAIDA::Consultar()
{
    // The wait cursor is restored by the destructor of the local struct, so it also goes away when
    // the query throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // A blank model searches every model; a filled one narrows the search, for invoices that share
    // a fiscal number under different models.
    const QString modelo = txtModelo->text().trimmed();
    ::Query q(&VIVudorov->CONEXAO);
    if (modelo.isEmpty()) {
        q.setSQL(QStringLiteral("select numero from nf_saida where empresa = :empresa and nf = :nf"));
    } else {
        q.setSQL(QStringLiteral("select numero from nf_saida where empresa = :empresa and nf = :nf and modelo = :modelo"));
        q.setParam(QStringLiteral("MODELO"), modelo.toLongLong());
    }
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("NF"), txtNF->text().trimmed().toLongLong());
    q.Open();
    int encontradas = 0;
    // Each row read overwrites NumeroNFSaida, so with three matches the answer is 3 and the third
    // row's invoice is the one loaded. With no match, NumeroNFSaida and the shared datasets stay
    // as they were.
    for (const auto &linha : q.rows()) {
        NumeroNFSaida = int(dbvalue::toInt(linha.front()));
        ++encontradas;
    }
    if (encontradas > 0)
        AbrirNotaSaidaCompartilhada(NumeroNFSaida);
    SB_Panel0->setText(QString::number(encontradas) + QStringLiteral(" Nota Fiscal Encontrada..."));
    return encontradas;
}

bool TCONSULTA_NFSAIDA::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget() == txtModelo) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_MODELO"));
        activateWindow();
        // An empty answer means no model was chosen, and what was typed stays.
        if (!codigo.isEmpty())
            txtModelo->setText(codigo.trimmed());
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarFechamentoConsultaNF()
{
    // These class names are what other forms pass to AbrirFormulario, as the invoice form's tools
    // menu does, so a renamed class must change in both places.
    FormRegistry::registrar(QStringLiteral("TFECHAMENTO_NFSAIDA"), [] { return new TFECHAMENTO_NFSAIDA; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_NFSAIDA"), [] { return new TCONSULTA_NFSAIDA; });
}
