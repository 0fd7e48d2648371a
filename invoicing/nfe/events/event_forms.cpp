/*
 * Lets the operator cancel an NF-e, send a correction letter for it, void invoice numbers and
 * download an NF-e by its key. The three event forms share a base that holds the invoice (origem_,
 * numero_), its row (nota_), the emission settings (parametros_) and the NF-e component, made on
 * first use. The invoice is set before the form shows; FormShow then runs preencher, which loads
 * settings and row through carregar and fills the boxes. A send rereads the row, asks a refusal
 * function, calls the component away from the interface thread, shows request and answer, and
 * records the event on the invoice only after an accepting status. The download form stands apart:
 * it fetches a document, holds it in memory and writes it to disk on request.
 */
#include "event_forms.h"

#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/nfe/off_screen.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/webservice_table.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

namespace {

// Looked up on each call and not kept, so the forms follow whatever connection the main data
// module holds at that moment.
Connection &conexao() { return VIVudorov->CONEXAO; }

// A tamanho of 0 leaves Qt's own length limit (32767) in place. The object name is the handle by
// which findChild and style sheets reach the box.
QLineEdit *campo(QWidget *pai, const char *nome, int tamanho = 0, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setReadOnly(leitura);
    return e;
}

// The buttons made here for one form share it as parent, which makes Qt treat them as an exclusive
// pair.
QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setEnabled(false); // shows the kind; the caller chose it
    return r;
}

// the state whose offset the event's time carries: the issuer's, from the key
QString ufDoEmitente(const QString &chave, const ParametrosEmissaoNFe &p)
{
    // An access key opens with the two-digit IBGE code of the issuer's state, 35 being SP. When no
    // abbreviation comes back for those digits, the state of the settings is used instead.
    const QString uf = enderecosnfe::siglaUf(chave.trimmed().left(2));
    return uf.isEmpty() ? p.uf : uf;
}

// Reads the workstation's clock at the moment of the call, so two calls give two times; a caller
// that shows and sends a time has to keep one result for both.
QString agoraNoLeiaute(const QString &uf) { return DataHoraNFe(uf, QDateTime::currentDateTime()); }

// the message of an exception on its way out of a recording
QString motivoDe(std::exception_ptr e)
{
    // Rethrowing is how the standard library gives an exception_ptr its type back. The pointer
    // must not be null, which holds for the callers because they take it from current_exception
    // inside a catch block.
    try {
        std::rethrow_exception(e);
    } catch (const DbError &d) {
        return QString::fromUtf8(d.what());
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        // Reached by a thrown value outside both classes above, which carries no text to show.
        return QStringLiteral("erro desconhecido");
    }
}

// Records the event; false (and the user told) when it could not be
bool registrar(FormEventoNFe &form, const std::function<bool()> &gravar, const std::function<void(const QString &)> &aviso)
{
    Q_UNUSED(form);
    // By the time this runs the authority has already registered the event, so the operator must
    // learn of every failure to store it. Qt does not support exceptions leaving a slot, and this
    // runs under a button's click; a throw is therefore turned into the same warning and false
    // result as a refused write.
    try {
        if (gravar())
            return true;
        // A false from gravar is no error of the database: the write found the row in another
        // state than the one read before the call to the authority.
        aviso(QStringLiteral("a nota fiscal mudou de situação desde que foi lida"));
    } catch (...) {
        // Has to stay inside the catch block, because current_exception is null once the block has
        // been left.
        aviso(motivoDe(std::current_exception()));
    }
    return false;
}

} // namespace

// classe is a name given to the registry in RegistrarFormulariosEventosNFe and must stand for a
// class derived from FormEventoNFe; the download form derives from Form directly and takes no
// invoice. The invoice has to be set before FormShow, which reads it.
bool AbrirEventoNFe(const QString &classe, OrigemNFe origem, int numero)
{
    return AbrirFormularioCom<FormEventoNFe>(classe, [origem, numero](FormEventoNFe &f) { f.DefinirNota(origem, numero); });
}

// ---------------------------------------------------------------- base

FormEventoNFe::FormEventoNFe(QWidget *parent) : Form(parent)
{
    setKeyPreview(true);
    // The single column of the form. The helpers memo, montarTipo and resultado append to it, so
    // the order of calls in a derived constructor is the order on the screen.
    raiz_ = new QVBoxLayout(this);
}

// Defined here, where NFeUtil is a complete type, as the deletion of the component held by util_
// requires.
FormEventoNFe::~FormEventoNFe() = default;

// Stores the two values and reads nothing; the row is fetched later by carregar. A number of zero
// or less stands for no invoice: carregar then skips the query and the number box stays blank.
void FormEventoNFe::DefinirNota(OrigemNFe origem, int numero)
{
    origem_ = origem;
    numero_ = numero;
}

NFeUtil &FormEventoNFe::util()
{
    // The component lives as long as the form, and its environment is copied from parametros_
    // once, at the first call. carregar must therefore have run before, which FormShow sees to
    // through preencher. The event calls also pass the environment as an argument.
    if (!util_) {
        AjustesNFeUtil a = TfrmSPEDNFe::AjustesAtuais(this);
        a.ambiente = parametros_.ambiente;
        util_ = std::make_unique<NFeUtil>(a);
    }
    return *util_;
}

QString FormEventoNFe::indentar(const QString &documento)
{
    // A call that failed early may leave no request or answer, and a blank text has nothing to
    // indent.
    if (documento.trimmed().isEmpty())
        return documento;
    int codigo = 0;
    QString mensagem;
    const QString r = util().IdentaXML(documento, codigo, mensagem);
    // A document that could not be indented is shown as it came, so a malformed answer stays
    // visible. The indented text is for the screen alone: added white space would break the
    // signature of a signed XML, which is why the recordings take the raw document.
    return codigo == nfecodigo::Indentado ? r : documento;
}

QPlainTextEdit *FormEventoNFe::memo(const char *nome, const QString &titulo, bool visivel)
{
    auto *grupo = new QGroupBox(titulo, this);
    auto *l = new QVBoxLayout(grupo);
    auto *m = new QPlainTextEdit(grupo);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    l->addWidget(m);
    // Visibility is set on the group, so title and memo vanish together. A hidden memo still takes
    // text, as rtfDadosMsg and rtfRetWs of the voiding form do.
    grupo->setVisible(visivel);
    // The stretch of 1 makes the visible memos share the spare height equally, while the rows
    // added without stretch keep their own.
    raiz_->addWidget(grupo, 1);
    return m;
}

// The pointers come in by reference because the buttons are fields of the derived forms; preencher
// later checks the one that matches origem_.
void FormEventoNFe::montarTipo(QRadioButton *&saida, QRadioButton *&entrada)
{
    auto *tipo = new QHBoxLayout;
    saida = opcao(this, "chkSaida", QStringLiteral("Nota Fiscal Saída"));
    entrada = opcao(this, "chkEntrada", QStringLiteral("Nota Fiscal Entrada (Emissão Própria)"));
    tipo->addWidget(saida);
    tipo->addWidget(entrada);
    tipo->addStretch(1);
    raiz_->addLayout(tipo);
}

QLineEdit *FormEventoNFe::resultado(const QString &titulo)
{
    auto *grupo = new QGroupBox(titulo, this);
    auto *gl = new QVBoxLayout(grupo);
    QLineEdit *e = campo(grupo, "edResultado", 0, true);
    gl->addWidget(e);
    raiz_->addWidget(grupo);
    return e;
}

void FormEventoNFe::seguirNumero(QLineEdit *numero, std::function<void()> preencher)
{
    // editingFinished comes on Enter and also when the box loses the focus, so leaving the box is
    // enough to load another invoice.
    connect(numero, &QLineEdit::editingFinished, this, [this, numero, preencher = std::move(preencher)] {
        // toInt answers 0 for text that is no number and for one beyond the range of int, such as
        // 9999999999, which the box's ten characters allow. Both are ignored by the next test and
        // the loaded invoice stays.
        const int n = numero->text().trimmed().toInt();
        // The same number loads nothing, otherwise a mere pass through the box would overwrite
        // what was typed in the others.
        if (n > 0 && n != numero_) {
            // Set before preencher for two reasons: carregar reads it, and a dialog opened by
            // preencher can take the focus and raise editingFinished again. The repeat then finds
            // an equal number and stops.
            numero_ = n;
            preencher();
        }
    });
}

bool FormEventoNFe::selecionarCertificado(QString &certificado)
{
    // The argument is the caller's own field, so a choice made earlier is dropped as soon as the
    // picking starts.
    certificado.clear();
    QString mensagem;
    const int codigo = util().PegaNomeCertificado(certificado, mensagem);
    // Codes from CertificadoPastaInvalida upward count as failures of the certificate store. The
    // name is emptied again then, so the callers' isEmpty tests ask for a certificate at the next
    // click. A true result says that the store answered, not that a name was picked.
    if (codigo >= nfecodigo::CertificadoPastaInvalida) {
        certificado.clear();
        Dialogs::Information(QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais...\r\r")
                             + mensagem);
        return false;
    }
    return true;
}

void FormEventoNFe::carregar()
{
    // Settings without a certificate would wipe the one the operator picked on this form, so the
    // old name is put back after the reload. With a certificate in the settings, that one wins.
    const QString certificado = parametros_.certificado;
    parametros_ = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    if (parametros_.certificado.isEmpty())
        parametros_.certificado = certificado;
    // Without an invoice number a default row is used; callers tell a failed search from no search
    // by testing numero_ > 0 together with encontrada.
    nota_ = numero_ > 0 ? LerNotaEventoNFe(conexao(), EmpresaAtual, origem_, numero_) : NotaEventoNFe{};
}

void FormEventoNFe::avisarNaoGravado(const QString &oque, const QString &protocolo, const QString &motivo)
{
    // The key query named in this text is the way back: it fetches the events the authority holds
    // and records those the invoice lacks. The three texts go in through one arg call, so a
    // percent sign inside the database's message is not taken for a placeholder.
    Dialogs::Error(QStringLiteral("Atenção: %1 foi registrado pela SEFAZ (protocolo %2), mas não foi gravado na nota "
                                  "fiscal: %3\r\rO documento do evento está na tela. Use \"Consultar pela Chave\" para "
                                  "gravá-lo.")
                       .arg(oque, protocolo, motivo));
}

// ---------------------------------------------------------------- cancellation

TfrmNFeCancelamento::TfrmNFeCancelamento(QWidget *parent) : FormEventoNFe(parent)
{
    setObjectName(QStringLiteral("frmNFeCancelamento"));
    setCaption(QStringLiteral("Cancelamento"));
    montarTipo(chkSaida, chkEntrada);
    auto *f = new QFormLayout;
    // The limits of the next boxes are those of the NF-e layout: 44 digits for the access key, 15
    // for the protocol and 255 characters for the justification.
    txtNumero = campo(this, "txtNumero", 10);
    edChaveNFe = campo(this, "edChaveNFe", 44);
    edProtocolo = campo(this, "edProtocolo", 15);
    edJustificativa = campo(this, "edJustificativa", 255);
    edJustificativa->setToolTip(QStringLiteral("Informar a justificativa de cancelamento, deve ter  pelo menos 15 caracteres"));
    f->addRow(QStringLiteral("Número Lançamento:"), txtNumero);
    f->addRow(QStringLiteral("Chave de Acesso:"), edChaveNFe);
    f->addRow(QStringLiteral("Protocolo:"), edProtocolo);
    f->addRow(QStringLiteral("Justificativa:"), edJustificativa);
    raiz_->addLayout(f);
    rtfDadosMsg = memo("rtfDadosMsg", QStringLiteral("XML Solicitação de Cancelamento enviada ao Web Service (parâmetro msgDados)"));
    edResultado = resultado(QStringLiteral("Resposta do Web Service (parâmetro msgResultado)"));
    rtfRetWS = memo("rtfRetWS", QStringLiteral("XML da Resposta do Web Service  (parâmetro msgRetWS)"));
    rtfProcCancNFe = memo("rtfProcCancNFe", QStringLiteral("procCancNFe  (parâmetro procCancNFe)"));
    auto *botoes = new QHBoxLayout;
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cancelar"));
    cmdConsultar = BotaoForm(this, "cmdConsultar", QStringLiteral("Consultar pela Chave"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdCancelar);
    botoes->addWidget(cmdConsultar);
    botoes->addWidget(cmdSair);
    raiz_->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    pnlModelo = new QLabel(SB);
    pnlModelo->setObjectName(QStringLiteral("pnlModelo"));
    pnlWS = new QLabel(SB);
    pnlWS->setObjectName(QStringLiteral("pnlWS"));
    SB->addWidget(pnlModelo);
    SB->addWidget(pnlWS, 1);
    raiz_->addWidget(SB);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelarClick(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { ConsultarPelaChave(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    // Needs txtNumero to exist already. The lambda goes through this form's own preencher, so each
    // form refills its own boxes when the number changes.
    seguirNumero(txtNumero, [this] { preencher(); });
    resize(900, 700);
}

void TfrmNFeCancelamento::FormShow()
{
    FormEventoNFe::FormShow();
    preencher();
    // Set here and not in preencher, so loading another invoice by its number keeps a
    // justification already typed. The suggested text has 39 characters, above the minimum of 15
    // named in the box's hint.
    edJustificativa->setText(QStringLiteral("Cancelamento devido a erro de digitação"));
}

void TfrmNFeCancelamento::preencher()
{
    carregar();
    // In an exclusive pair Qt ignores the unchecking of the checked button. Going from outbound to
    // inbound, the first line changes nothing and the second checks chkEntrada, which releases
    // chkSaida; both lines are needed so that either direction works.
    chkSaida->setChecked(origem_ == OrigemNFe::Saida);
    chkEntrada->setChecked(origem_ == OrigemNFe::Entrada);
    txtNumero->setText(numero_ > 0 ? QString::number(numero_) : QString());
    edChaveNFe->setText(nota_.chave);
    edProtocolo->setText(nota_.protocolo);
    QString ws = parametros_.ws;
    // For model 65, the consumer invoice, the component gets the service name in lower case, so SP
    // would become sp. The same rule stands in CancelamentoNFe, consultarEventos, EnviarCCe and
    // Inutilizacao; a change here has to be made there too, or the panel shows another service
    // than the one called.
    if (nota_.modelo == QLatin1String("65"))
        ws = ws.toLower();
    pnlModelo->setText(nota_.modelo);
    pnlWS->setText(ws);
    // Comes after the boxes are filled, so the previous invoice's key and protocol are gone when
    // the message appears. A form opened without a number stays silent.
    if (numero_ > 0 && !nota_.encontrada)
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
}

void TfrmNFeCancelamento::cmdCancelarClick()
{
    // The checks run from the top box down and stop at the first empty one, which gets the focus.
    // They come before the database is read, so an incomplete form costs no query.
    if (edChaveNFe->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a chave de acesso !"));
        edChaveNFe->setFocus();
        return;
    }
    if (edProtocolo->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o protocolo de acesso !"));
        edProtocolo->setFocus();
        return;
    }
    if (edJustificativa->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Justificativa obrigatória !"));
        edJustificativa->setFocus();
        return;
    }
    // Picking a certificate ends this click whatever the outcome; the operator has to press the
    // button again, and nothing is sent as a side effect of the choice.
    if (parametros_.certificado.isEmpty()) {
        Dialogs::Information(QStringLiteral("Selecione o certificado digital !!"));
        selecionarCertificado(parametros_.certificado);
        edProtocolo->setFocus();
        return;
    }
    // the row as it is now, against the boxes
    nota_ = LerNotaEventoNFe(conexao(), EmpresaAtual, origem_, numero_);
    // The refusal compares the typed key and protocol with the fresh row, so boxes left over from
    // another state of the invoice are caught. An empty text means the cancellation may go on, and
    // nota_ then holds the row whose model CancelamentoNFe uses.
    const QString recusa = RecusaCancelamentoNFe(nota_, edChaveNFe->text(), edProtocolo->text());
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    CancelamentoNFe();
}

void TfrmNFeCancelamento::CancelamentoNFe()
{
    // Every value the call needs is copied from the widgets first, because Qt widgets may be used
    // on the interface thread alone and the lambda below runs off it.
    const QString chave = edChaveNFe->text().trimmed(), protocolo = edProtocolo->text().trimmed(),
                  justificativa = edJustificativa->text();
    QString ws = parametros_.ws;
    if (nota_.modelo == QLatin1String("65"))
        ws = ws.toLower();
    const ParametrosEmissaoNFe p = parametros_;
    // The event's time carries the offset of the issuer's state, taken from the key, and not
    // simply that of the workstation.
    const QString quando = agoraNoLeiaute(ufDoEmitente(chave, p));
    struct Resposta {
        QString proc, pedido, resposta, mensagem, protocolo, registro;
        int codigo = 0;
    };
    // Fetched here and not inside the lambda: the first call creates the component with this form
    // as the owner of the certificate picker, which belongs to the interface thread.
    NFeUtil &u = util();
    // The answer travels back as one value, so the lambda touches neither fields nor widgets.
    // Capturing by reference works because the call hands back its result, and the locals live
    // until then.
    const Resposta r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Solicitação de cancelamento."), [&] {
        Resposta s;
        s.proc = u.CancelaNFEvento(ws, p.ambiente, p.certificado, p.versao, s.pedido, s.resposta, s.codigo, s.mensagem,
                                   chave, protocolo, justificativa, quando, s.protocolo, s.registro);
        return s;
    });
    // Request and answer are shown before the status is looked at, so the XML of a rejection can
    // be read as well.
    rtfDadosMsg->setPlainText(indentar(r.pedido));
    rtfRetWS->setPlainText(indentar(r.resposta));
    edResultado->setText(r.mensagem);
    // These four statuses mean the invoice is cancelled: 101 and 135 within the time limit, 151
    // and 155 after it. Any other one leaves the invoice's record untouched.
    if (r.codigo == 101 || r.codigo == 135 || r.codigo == 151 || r.codigo == 155) {
        rtfProcCancNFe->setPlainText(indentar(r.proc));
        EventoRegistradoNFe e;
        e.tipo = QString::fromLatin1(kEventoCancelamento);
        // An NF-e is cancelled once, so its cancellation event has the fixed number 1, unlike the
        // correction letters, which are counted.
        e.sequencia = 1;
        e.chave = chave;
        e.protocolo = r.protocolo;
        e.registro = r.registro;
        e.texto = justificativa;
        // The document goes in exactly as the component returned it, not in the indented form put
        // on the screen just above.
        e.xml = r.proc;
        const bool gravado = registrar(
            *this, [&] { return GravarEventoNFe(conexao(), EmpresaAtual, origem_, numero_, e); },
            [&](const QString &motivo) { avisarNaoGravado(QStringLiteral("o cancelamento"), r.protocolo, motivo); });
        if (gravado)
            Dialogs::Information(r.mensagem + QStringLiteral("\r\rNúmero do Protocolo de homologação do cancelamento: ")
                                 + r.protocolo + QStringLiteral("\r\rData e Hora de homologação do cancelamento: ")
                                 + r.registro);
        // Also taken when the recording failed: the operator has been warned by then, and falling
        // through would wrongly report a rejection.
        return;
    }
    // The authority's statuses have three digits, so 999 is still a rejection by the service,
    // while 1000 and above are failures of the call itself and say nothing about the authority's
    // decision.
    if (r.codigo > 999)
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + r.mensagem);
    else
        Dialogs::Error(QStringLiteral("Mensagem de Cancelamento rejeitada pelo WS...\r\r") + r.mensagem);
}

namespace {

// the events the authority holds for the invoice's key, recorded where missing
void consultarEventos(FormEventoNFe &form, NFeUtil &u, const ParametrosEmissaoNFe &p, const NotaEventoNFe &nota,
                      QLineEdit *resultado)
{
    // The query goes by the key stored on the invoice, not by the one in the box, so without a row
    // or a key there is nothing to ask.
    if (!nota.encontrada || nota.chave.isEmpty()) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
        return;
    }
    QString ws = p.ws;
    if (nota.modelo == QLatin1String("65"))
        ws = ws.toLower();
    struct Resposta {
        QString pedido, resposta, mensagem, protocolo, protNFe;
        QStringList eventos;
        int codigo = 0;
    };
    const Resposta r = ChamarForaDaTela(&form, form.Caption(), QStringLiteral("Aguarde... consultando a NFe pela chave de acesso."), [&] {
        Resposta s;
        // The last argument collects the events the authority lists for the key. They are only
        // gathered here; the database is written after the call, back on the interface thread.
        u.ConsultaNFe2G(ws, p.ambiente, nota.xml, nota.chave, p.certificado, p.versao, s.pedido, s.resposta, s.codigo,
                        s.mensagem, s.protocolo, s.protNFe, &s.eventos);
        return s;
    });
    resultado->setText(r.mensagem);
    // A failed call brings no reliable list of events, so nothing is recorded. A status of up to
    // 999 goes on, whatever it is, with the events that came, perhaps none.
    if (r.codigo > 999) {
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + r.mensagem);
        return;
    }
    const int novos = RecuperarEventosNFe(conexao(), EmpresaAtual, nota.origem, nota.numero, r.eventos);
    // With three events at the authority and two already stored, the message says 3 and 1. The arg
    // calls apply to the literal alone, so a percent sign in the authority's message does no harm.
    Dialogs::Information(r.mensagem + QStringLiteral("\r\rEventos na SEFAZ: %1\rGravados agora: %2").arg(r.eventos.size()).arg(novos));
}

} // namespace

void TfrmNFeCancelamento::ConsultarPelaChave()
{
    // Rereads settings and row so that the query and the recording work on the invoice as stored
    // now. This is the step that brings in an event whose recording failed after a send.
    carregar();
    consultarEventos(*this, util(), parametros_, nota_, edResultado);
}

// ---------------------------------------------------------------- correction letter

TfrmNFeCCe::TfrmNFeCCe(QWidget *parent) : FormEventoNFe(parent)
{
    setObjectName(QStringLiteral("frmNFeCCe"));
    setCaption(QStringLiteral("Carta de Correção Eletronica"));
    montarTipo(chkSaida, chkEntrada);
    auto *f = new QFormLayout;
    txtNumero = campo(this, "txtNumero", 10);
    EdNome = campo(this, "EdNome", 0, true);
    edChaveNFe = campo(this, "edChaveNFe", 44);
    cbNroCCe = new QComboBox(this);
    cbNroCCe->setObjectName(QStringLiteral("cbNroCCe"));
    // An NF-e takes at most 20 correction letters. The entry at index i holds number i + 1, which
    // the conversions in preencher, btEnviaCCeClick and EnviarCCe rely on.
    for (int i = 1; i <= 20; ++i)
        cbNroCCe->addItem(QString::number(i));
    // A layout time such as AAAA-MM-DDThh:mm:ss-03:00 has exactly 25 characters, so a shorter
    // limit would cut its offset.
    edDHCCe = campo(this, "edDHCCe", 25);
    cbIndAcentuacao = new QComboBox(this);
    cbIndAcentuacao->setObjectName(QStringLiteral("cbIndAcentuacao"));
    cbIndAcentuacao->addItems({QStringLiteral("N"), QStringLiteral("S")});
    // Index 1 is the S entry, so letters carry accents unless the operator chooses otherwise.
    cbIndAcentuacao->setCurrentIndex(1);
    cbIndAcentuacao->setToolTip(QStringLiteral("Indicador para gerar a mensagem com a descrição do evento e codição de uso da "
                                               "CC-e com acentuação"));
    edTextoCorrecao = new QPlainTextEdit(this);
    edTextoCorrecao->setObjectName(QStringLiteral("edTextoCorrecao"));
    edTextoCorrecao->setToolTip(QStringLiteral("Informar o texto da correção, deve ter  pelo menos 15 caracteres"));
    edTextoCorrecao->setMaximumHeight(90);
    f->addRow(QStringLiteral("Número Lançamento:"), txtNumero);
    f->addRow(QStringLiteral("Titular do Certificado:"), EdNome);
    f->addRow(QStringLiteral("Chave de NF-e :"), edChaveNFe);
    f->addRow(QStringLiteral("Número da CC-e:"), cbNroCCe);
    f->addRow(QStringLiteral("Data e hora da CC-e:"), edDHCCe);
    f->addRow(QStringLiteral("Acentuação:"), cbIndAcentuacao);
    f->addRow(QStringLiteral("Texto da Correção :"), edTextoCorrecao);
    raiz_->addLayout(f);
    rtfDadosMsg = memo("rtfDadosMsg", QStringLiteral("XML da CC-e enviada ao Web Service"));
    edResultado = resultado(QStringLiteral("Resposta do Web Service "));
    rtfRetWS = memo("rtfRetWS", QStringLiteral("XML da Resposta do Web Service "));
    rtfProcCCe = memo("rtfProcCCe", QStringLiteral("XML CCe"));
    auto *botoes = new QHBoxLayout;
    btEnviaCCe = BotaoForm(this, "btEnviaCCe", QStringLiteral("&Envia CC-e"));
    btConsultar = BotaoForm(this, "btConsultar", QStringLiteral("Consultar pela Chave"));
    btFechar = BotaoForm(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(btEnviaCCe);
    botoes->addWidget(btConsultar);
    botoes->addWidget(btFechar);
    raiz_->addLayout(botoes);
    connect(btEnviaCCe, &QPushButton::clicked, this, [this] { btEnviaCCeClick(); });
    connect(btConsultar, &QPushButton::clicked, this, [this] { ConsultarPelaChave(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { Close(); });
    seguirNumero(txtNumero, [this] { preencher(); });
    resize(900, 760);
}

void TfrmNFeCCe::FormShow()
{
    FormEventoNFe::FormShow();
    preencher();
}

void TfrmNFeCCe::preencher()
{
    carregar();
    // This form works with its own copy of the certificate's name, because btEnviaCCeClick may
    // replace it by a picked one. Each reload takes the name anew from the settings as carregar
    // leaves them.
    certificado_ = parametros_.certificado;
    chkSaida->setChecked(origem_ == OrigemNFe::Saida);
    chkEntrada->setChecked(origem_ == OrigemNFe::Entrada);
    txtNumero->setText(numero_ > 0 ? QString::number(numero_) : QString());
    EdNome->setText(certificado_);
    edChaveNFe->setText(nota_.chave);
    // the letter that follows the ones registered
    const int proxima = nota_.encontrada ? ProximaSequenciaCCe(conexao(), EmpresaAtual, origem_, numero_) : 1;
    // Turns the next number into a list position: 4 selects index 3. After twenty letters the next
    // would be 21, which is held at index 19; that entry is number 20, and a send is refused
    // because it is already registered.
    cbNroCCe->setCurrentIndex(std::min(proxima, 20) - 1);
    // A preview only; EnviarCCe replaces it with the time of the actual send.
    edDHCCe->setText(agoraNoLeiaute(ufDoEmitente(nota_.chave, parametros_)));
    // Undoes the disabling that a failed certificate choice leaves behind, so loading another
    // invoice gives a new chance to pick one.
    btEnviaCCe->setEnabled(true);
    if (numero_ > 0 && !nota_.encontrada)
        Dialogs::Information(QStringLiteral("Nota Fiscal Não Localizada !!!"));
}

void TfrmNFeCCe::btEnviaCCeClick()
{
    if (certificado_.isEmpty()) {
        Dialogs::Information(QStringLiteral("Selecione o certificado digital !!"));
        // As on the cancellation form, the choice ends the click and the send needs another one.
        // After a failure the button stays disabled until preencher runs again.
        if (selecionarCertificado(certificado_)) {
            EdNome->setText(certificado_);
            btEnviaCCe->setEnabled(true);
        } else {
            btEnviaCCe->setEnabled(false);
        }
        return;
    }
    if (edTextoCorrecao->toPlainText().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o texto da correção !"));
        edTextoCorrecao->setFocus();
        return;
    }
    // QPlainTextEdit has no length limit of its own, so the layout's maximum is checked here: 1000
    // characters pass, 1001 are refused with the count shown. Line breaks count as characters.
    if (edTextoCorrecao->toPlainText().size() > 1000) {
        Dialogs::Information(QStringLiteral("O texto da correção tem %1 caracteres: o máximo é 1000 !")
                                 .arg(edTextoCorrecao->toPlainText().size()));
        edTextoCorrecao->setFocus();
        return;
    }
    nota_ = LerNotaEventoNFe(conexao(), EmpresaAtual, origem_, numero_);
    QString recusa = RecusaCCeNFe(nota_, edChaveNFe->text());
    const int sequencia = cbNroCCe->currentIndex() + 1;
    // Searched only when the invoice itself gave no refusal, so the more basic reason is the one
    // told. The authority takes an event number once per invoice; a number already used is stopped
    // here, with the protocol it was registered under, before anything is sent.
    if (recusa.isEmpty())
        for (const EventoRegistradoNFe &e : CartasCorrecaoNFe(conexao(), EmpresaAtual, origem_, numero_))
            if (e.sequencia == sequencia)
                recusa = QStringLiteral("A carta de correção número %1 desta nota fiscal já foi registrada (protocolo %2) "
                                        "!!!")
                             .arg(sequencia)
                             .arg(e.protocolo);
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    EnviarCCe();
}

void TfrmNFeCCe::EnviarCCe()
{
    const int sequencia = cbNroCCe->currentIndex() + 1;
    // Only the layout version is taken from this fresh reading. Service and environment come from
    // parametros_, loaded together with the invoice, and the certificate from certificado_, which
    // may have been picked on the form.
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    QString ws = parametros_.ws;
    if (nota_.modelo == QLatin1String("65"))
        ws = ws.toLower();
    const QString chave = edChaveNFe->text().trimmed(), correcao = edTextoCorrecao->toPlainText(),
                  certificado = certificado_, versao = p.versao;
    // The component takes a number where the box shows a letter: S becomes 1 and N becomes 0.
    const int acentuacao = cbIndAcentuacao->currentText() == QLatin1String("S") ? 1 : 0;
    const int ambiente = parametros_.ambiente;
    // the time the letter is sent, in the layout's form, as the box shows it
    edDHCCe->setText(agoraNoLeiaute(ufDoEmitente(chave, parametros_)));
    const QString quando = edDHCCe->text();
    struct Resposta {
        QString proc, pedido, resposta, mensagem, protocolo, registro;
        int codigo = 0;
    };
    NFeUtil &u = util();
    const Resposta r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Enviando a carta de correção."), [&] {
        Resposta s;
        s.proc = u.EnviaCCe2G(ws, ambiente, certificado, versao, s.pedido, s.resposta, s.codigo, s.mensagem, chave,
                              correcao, acentuacao, sequencia, quando, s.protocolo, s.registro);
        return s;
    });
    rtfDadosMsg->setPlainText(indentar(r.pedido));
    rtfRetWS->setPlainText(indentar(r.resposta));
    edResultado->setText(r.mensagem);
    // Both statuses mean the authority registered the letter, 136 without linking it to the
    // invoice. Both bring a protocol and are recorded alike.
    if (r.codigo == 135 || r.codigo == 136) {
        rtfProcCCe->setPlainText(indentar(r.proc));
        EventoRegistradoNFe e;
        e.tipo = QString::fromLatin1(kEventoCCe);
        // The number sent is the number stored: the duplicate test in btEnviaCCeClick and
        // ProximaSequenciaCCe depend on the recorded letters.
        e.sequencia = sequencia;
        e.chave = chave;
        e.protocolo = r.protocolo;
        e.registro = r.registro;
        e.texto = correcao;
        e.xml = r.proc;
        const bool gravado = registrar(
            *this, [&] { return GravarEventoNFe(conexao(), EmpresaAtual, origem_, numero_, e); },
            [&](const QString &motivo) { avisarNaoGravado(QStringLiteral("a carta de correção"), r.protocolo, motivo); });
        if (gravado) {
            Dialogs::Information(r.mensagem + QStringLiteral("\r\rNúmero do Protocolo de homologação de registro da CC-e: ")
                                 + r.protocolo + QStringLiteral("\r\rData e Hora de registro da CCe: ") + r.registro);
            // Moves on to the following number, from 3 to 4 for instance, and stays at 20 once
            // there. When the recording failed the number is left alone, so the box still shows
            // the letter the warning is about.
            cbNroCCe->setCurrentIndex(std::min(sequencia + 1, 20) - 1);
        }
        return;
    }
    if (r.codigo > 999)
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + r.mensagem);
    else
        Dialogs::Error(QStringLiteral("Carta de Correção eletrônica rejeitada pelo WS...\r\r") + r.mensagem);
}

void TfrmNFeCCe::ConsultarPelaChave()
{
    carregar();
    ParametrosEmissaoNFe p = parametros_;
    // The certificate picked on this form goes before the one in the settings, here in a local
    // copy that leaves parametros_ as loaded.
    p.certificado = certificado_.isEmpty() ? p.certificado : certificado_;
    consultarEventos(*this, util(), p, nota_, edResultado);
    // The query may just have recorded letters this database did not know, so the next free number
    // is worked out again.
    if (nota_.encontrada)
        cbNroCCe->setCurrentIndex(std::min(ProximaSequenciaCCe(conexao(), EmpresaAtual, origem_, numero_), 20) - 1);
}

// ---------------------------------------------------------------- voiding

TfrmNFeInutilizacao::TfrmNFeInutilizacao(QWidget *parent) : FormEventoNFe(parent)
{
    setObjectName(QStringLiteral("frmNFeInutilizacao"));
    setCaption(QStringLiteral("Inutilização Nota Fiscal Eletrônica"));
    auto *f = new QFormLayout;
    txtNumero = campo(this, "txtNumero", 10);
    // The limits are the layout's: nine digits for an invoice number, two for the model, three for
    // the series, two for the year and fourteen for the CNPJ.
    txtNFInicial = campo(this, "txtNFInicial", 9);
    txtNFFinal = campo(this, "txtNFFinal", 9);
    txtModelo = campo(this, "txtModelo", 2);
    txtSerie = campo(this, "txtSerie", 3);
    txtAno = campo(this, "txtAno", 2);
    txtCNPJ = campo(this, "txtCNPJ", 14);
    txtJustificativa = campo(this, "txtJustificativa", 255);
    f->addRow(QStringLiteral("Número Lançamento"), txtNumero);
    f->addRow(QStringLiteral("Nota Inicial"), txtNFInicial);
    f->addRow(QStringLiteral("Nota Final"), txtNFFinal);
    f->addRow(QStringLiteral("Modelo"), txtModelo);
    f->addRow(QStringLiteral("Série"), txtSerie);
    f->addRow(QStringLiteral("Ano"), txtAno);
    f->addRow(QStringLiteral("CNPJ"), txtCNPJ);
    f->addRow(QStringLiteral("Justificativa"), txtJustificativa);
    raiz_->addLayout(f);
    edResultado = campo(this, "edResultado", 0, true);
    raiz_->addWidget(edResultado);
    rtfProcInutNFe = memo("rtfProcInutNFe", QStringLiteral("procInutNFe"));
    // The two memos for request and answer are kept out of sight; Inutilizacao fills them all the
    // same, and the operator sees the resulting document alone.
    rtfDadosMsg = memo("rtfDadosMsg", QString(), false);
    rtfRetWs = memo("rtfRetWs", QString(), false);
    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("Inutilizar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz_->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    pnlUsuario = new QLabel(SB);
    pnlModelo = new QLabel(SB);
    pnlModelo->setObjectName(QStringLiteral("pnlModelo"));
    SB->addWidget(pnlUsuario);
    SB->addWidget(pnlModelo, 1);
    raiz_->addWidget(SB);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(txtModelo, &QLineEdit::textChanged, this, [this] { atualizarModelo(); });
    // Unlike the other event forms, this one loads an invoice on Enter alone; leaving the box
    // changes nothing.
    connect(txtNumero, &QLineEdit::returnPressed, this, [this] {
        const int n = txtNumero->text().trimmed().toInt();
        // The row goes into a local first, so a number that is not found leaves numero_ and nota_
        // on the invoice loaded before.
        const NotaEventoNFe achada = LerNotaEventoNFe(conexao(), EmpresaAtual, OrigemNFe::Saida, n);
        if (!achada.encontrada) {
            Dialogs::Information(QStringLiteral("Lançamento não encontrado !"));
            txtNFInicial->setFocus();
            return;
        }
        numero_ = n;
        nota_ = achada;
        txtNFInicial->setText(QString::number(achada.nf));
        txtModelo->setText(achada.modelo);
        // The layout wants the year in two digits. Cutting the text keeps a leading zero, 2005
        // giving 05, and an invalid date leaves the box empty rather than with a made-up year.
        txtAno->setText(achada.emissao.isValid() ? QString::number(achada.emissao.year()).right(2) : QString());
        txtSerie->setText(achada.serie);
    });
    resize(760, 620);
}

void TfrmNFeInutilizacao::FormShow()
{
    FormEventoNFe::FormShow();
    // Must come before preencher, because carregar picks the invoice by origem_ and the caller may
    // have set another one.
    origem_ = OrigemNFe::Saida; // numbers are voided for outbound invoices only
    preencher();
}

void TfrmNFeInutilizacao::preencher()
{
    carregar();
    txtNumero->setText(numero_ > 0 ? QString::number(numero_) : QString());
    txtNFInicial->setText(nota_.encontrada ? QString::number(nota_.nf) : QString());
    // The range starts as a single number, first equal to last.
    txtNFFinal->setText(txtNFInicial->text());
    txtModelo->setText(nota_.modelo);
    txtSerie->setText(nota_.serie);
    txtAno->setText(nota_.emissao.isValid() ? QString::number(nota_.emissao.year()).right(2) : QString());
    txtCNPJ->setText(LerEmpresaEventoNFe(conexao(), EmpresaAtual).cnpj);
    txtJustificativa->setText(QStringLiteral("Nota fiscal inutilizada no sistema  de escrituracao fiscal da empresa"));
    pnlUsuario->setText(UsuarioAtual);
    // Called directly because textChanged stays silent when setText leaves the text as it was, for
    // instance empty at the first load; the panel would then have no caption.
    atualizarModelo();
}

void TfrmNFeInutilizacao::atualizarModelo()
{
    // Anything but 65 shows NFe, an empty or half-typed model included.
    pnlModelo->setText(txtModelo->text().trimmed() == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe"));
}

void TfrmNFeInutilizacao::cmdOKClick()
{
    if (!Dialogs::Confirm(QStringLiteral("Atenção: ") + UsuarioAtual + QStringLiteral(",Você confirma a operação ?")))
        return;
    Inutilizacao();
}

void TfrmNFeInutilizacao::Inutilizacao()
{
    const EmpresaEventoNFe empresa = LerEmpresaEventoNFe(conexao(), EmpresaAtual);
    // A voiding names the state by its IBGE code, and unlike the events it refers to a range of
    // numbers and not to a key the code could be read from; it comes from the company's record.
    // Without a code there is no valid request, so the process stops before the component is
    // called.
    const QString cUF = CodigoIbgeUF(empresa.uf);
    if (cUF.isEmpty()) {
        Dialogs::Warning(QStringLiteral("A UF da empresa (%1) não consta da tabela de estados: corrija o cadastro da "
                                        "empresa !!!")
                             .arg(empresa.uf));
        return;
    }
    // Rereads the row after the confirmation, so the refusal judges the typed model, series and
    // range against the invoice as it stands now and not as it stood when the form opened.
    nota_ = LerNotaEventoNFe(conexao(), EmpresaAtual, OrigemNFe::Saida, numero_);
    const QString recusa =
        RecusaInutilizacaoNFe(nota_, txtModelo->text(), txtSerie->text(), txtNFInicial->text(), txtNFFinal->text());
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    const QString modelo = txtModelo->text().trimmed();
    const ParametrosEmissaoNFe p = parametros_;
    // Decided by the model typed in the box, not by the invoice's, since the request itself is
    // made for the typed one.
    const QString ws = modelo == QLatin1String("65") ? p.ws.toLower() : p.ws;
    const QString ano = txtAno->text(), cnpj = txtCNPJ->text(), serie = txtSerie->text(), ini = txtNFInicial->text(),
                  fim = txtNFFinal->text(), justificativa = txtJustificativa->text();
    struct Resposta {
        QString proc, pedido, resposta, mensagem, protocolo, quando;
        int codigo = 0;
    };
    NFeUtil &u = util();
    const Resposta r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Solicitação de inutilização."), [&] {
        Resposta s;
        // The version is fixed at 4.00 here, while the cancellation and the letter send the one
        // from the settings; a change of layout has to be made in this place too.
        s.proc = u.InutilizaNroNF2G(ws, p.ambiente, p.certificado.trimmed(), QStringLiteral("4.00"), s.pedido, s.resposta,
                                    s.codigo, s.mensagem, cUF, ano, cnpj, modelo, serie, ini, fim, justificativa,
                                    s.protocolo, s.quando);
        return s;
    });
    rtfDadosMsg->setPlainText(indentar(r.pedido));
    rtfRetWs->setPlainText(indentar(r.resposta));
    edResultado->setText(r.mensagem);
    // 102 is the one status that means the range was voided.
    if (r.codigo == 102) {
        rtfProcInutNFe->setPlainText(indentar(r.proc));
        bool gravado = false;
        // Recorded without registrar, since this form has no query by key to recover with. A row
        // that changed and a failing database get texts of their own, and both point to the
        // document left on the screen.
        try {
            gravado = GravarInutilizacaoNFe(conexao(), EmpresaAtual, numero_, r.proc, r.protocolo);
            if (!gravado)
                Dialogs::Error(QStringLiteral("Atenção: a inutilização foi homologada pela SEFAZ (protocolo %1), mas a "
                                              "nota fiscal mudou de situação desde que foi lida e não foi marcada. O "
                                              "documento da inutilização está na tela.")
                                   .arg(r.protocolo));
        } catch (...) {
            Dialogs::Error(QStringLiteral("Atenção: a inutilização foi homologada pela SEFAZ (protocolo %1), mas não foi "
                                          "gravada na nota fiscal: %2\r\rO documento da inutilização está na tela: "
                                          "guarde-o antes de fechar.")
                               .arg(r.protocolo, motivoDe(std::current_exception())));
        }
        // Confirmed only after the invoice was marked; in the other two cases one of the error
        // messages has already been shown.
        if (gravado)
            Dialogs::Information(r.mensagem + QStringLiteral("\r\rNúmero do Protocolo de homologação da Inutilização: ")
                                 + r.protocolo + QStringLiteral("\r\rData e Hora de homologação da Inutilização: ")
                                 + r.quando);
        return;
    }
    // The same border as on the other forms: 999 is still the service's rejection, 1000 a failed
    // call.
    if (r.codigo >= 1000)
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\r\r") + r.mensagem);
    else
        Dialogs::Error(QStringLiteral("Mensagem de Inutilização rejeitada pelo WS...\r\r") + r.mensagem);
}

// ---------------------------------------------------------------- download

TfrmNFeDownload::TfrmNFeDownload(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNFeDownload"));
    setCaption(QStringLiteral("Download Nota Eletrônica"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    txtChave = campo(this, "txtChave", 60);
    f->addRow(QStringLiteral("Chave Acesso"), txtChave);
    raiz->addLayout(f);
    mNFe = new QPlainTextEdit(this);
    mNFe->setObjectName(QStringLiteral("mNFe"));
    mNFe->setReadOnly(true);
    raiz->addWidget(mNFe, 1);
    auto *g = new QFormLayout;
    txtArquivo = campo(this, "txtArquivo");
    g->addRow(QStringLiteral("Pasta"), txtArquivo);
    raiz->addLayout(g);
    auto *botoes = new QHBoxLayout;
    cmdDownload = BotaoForm(this, "cmdDownload", QStringLiteral("Download"));
    cmdSalvar = BotaoForm(this, "cmdSalvar", QStringLiteral("&Salvar"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdDownload);
    botoes->addWidget(cmdSalvar);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownloadClick(); });
    connect(cmdSalvar, &QPushButton::clicked, this, [this] { cmdSalvarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(800, 560);
}

TfrmNFeDownload::~TfrmNFeDownload() = default;

void TfrmNFeDownload::cmdDownloadClick()
{
    // Read at each click, since this form loads nothing when it opens.
    const ParametrosEmissaoNFe p = CarregarParametrosEmissaoNFe(conexao(), EmpresaAtual);
    const QString cnpj = LerEmpresaEventoNFe(conexao(), EmpresaAtual).cnpj;
    // The component is kept for later downloads, with the environment of the first one.
    if (!util_) {
        AjustesNFeUtil a = TfrmSPEDNFe::AjustesAtuais(this);
        a.ambiente = p.ambiente;
        util_ = std::make_unique<NFeUtil>(a);
    }
    const QString chave = txtChave->text();
    struct Resposta {
        QString documento, mensagem;
        int codigo = 0;
    };
    NFeUtil &u = *util_;
    const Resposta r = ChamarForaDaTela(this, Caption(), QStringLiteral("Aguarde... Download da NF-e."), [&] {
        Resposta s;
        s.documento = u.DownloadNFWeb(p.certificado, chave, cnpj, s.codigo, s.mensagem);
        return s;
    });
    // The result of an earlier download is wiped before the new one is judged; otherwise a failed
    // attempt would leave the previous invoice ready to be saved under the eyes of someone who
    // just asked for another.
    mNFe->clear();
    txtArquivo->clear();
    documento_.clear();
    Dialogs::Information(r.mensagem);
    // Success is read from the start of the message, 8000, together with a document that is not
    // empty. In any other case documento_ stays empty and there is nothing to save.
    if (r.mensagem.startsWith(QLatin1String("8000")) && !r.documento.isEmpty()) {
        documento_ = r.documento;
        mNFe->setPlainText(r.documento);
        // the key the document came for: 44 digits, nothing else in the name
        txtArquivo->setText(QDir::toNativeSeparators(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"))
                                                     + chave.trimmed() + QStringLiteral("-NFe.xml")));
    }
    // Enabled after a failed attempt as well; cmdSalvarClick looks at documento_ itself and
    // explains what is missing.
    cmdSalvar->setEnabled(true);
}

void TfrmNFeDownload::cmdSalvarClick()
{
    if (documento_.isEmpty()) {
        Dialogs::Information(QStringLiteral("Nenhuma NF-e baixada para salvar: faça o download primeiro !"));
        return;
    }
    // The operator may have edited the path, so it is taken from the box and mapped to this
    // installation's folders before use.
    const QString caminho = Deployment::current().mapTypedPath(txtArquivo->text().trimmed());
    if (caminho.isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o arquivo !"));
        txtArquivo->setFocus();
        return;
    }
    // Creates missing folders along the way and accepts existing ones. Its result is not needed:
    // if the folder cannot be made, opening the file fails below and is reported there.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a full disk or a
    // failed write leaves an existing file of that name as it was.
    QSaveFile f(caminho);
    const QByteArray dados = documento_.toUtf8();
    // The tests run in this order and stop at the first failure. The written size is compared
    // because write answers -1 on error, and without the commit the target file would never
    // appear.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
        return;
    }
    Dialogs::Information(QStringLiteral("Concluído !"));
}

// Has to run before the forms are opened by name; AbrirEventoNFe expects the first three of these
// names. Each factory makes a new form, so no state is carried from one opening to the next. The
// attribute tells GCC that the function rarely runs.
[[gnu::cold]] void RegistrarFormulariosEventosNFe()
{
    FormRegistry::registrar(QStringLiteral("TfrmNFeCancelamento"), [] { return new TfrmNFeCancelamento; });
    FormRegistry::registrar(QStringLiteral("TfrmNFeCCe"), [] { return new TfrmNFeCCe; });
    FormRegistry::registrar(QStringLiteral("TfrmNFeInutilizacao"), [] { return new TfrmNFeInutilizacao; });
    FormRegistry::registrar(QStringLiteral("TfrmNFeDownload"), [] { return new TfrmNFeDownload; });
}
