/*
 * Turns what the user types on a parameter panel into a run of one report. Each adicionar call
 * puts a row on a shared grid, and those whose value the report needs are also recorded in
 * codigos_ or extras_, the two lists Imprimir walks to fill the report's Parametros. Keys reach
 * FormKeyDown, which sends them to the form's own actions, to the run, to a code's search or
 * look-up, or on to the base form. The wait display is switched either by the report through its
 * hooks or by Imprimir itself, and aguardando_ remembers whether it is still up. Exceptions from a
 * look-up or a run end in tratarErro, so the panel survives them.
 */
#include "report_form.h"

#include "field_layout.h"

#include "core/kernel/error_handler.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLineEdit *editData(QWidget *parent, const QString &nome, const EditMask &mascara)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setInputMask(mascara.qtInputMask());
    // Ten matches the date mask 00/00/0000: eight digits and two slashes.
    e->setMaxLength(10);
    e->setFixedWidth(90);
    return e;
}

} // namespace

// Only a reference to the report is kept, so it must exist before the form and outlive it;
// FormRelatorioDe gets this by holding the report in a base constructed first.
FormRelatorio::FormRelatorio(StandardReport &relatorio, const QString &titulo, QWidget *parent)
    : Form(parent), relatorio_(relatorio), mascara_(mascaraData())
{
    setObjectName(QStringLiteral("FormRelatorio"));
    setCaption(QStringLiteral("RELATÓRIO"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    Box = new QGroupBox(this);
    Box->setObjectName(QStringLiteral("Box"));
    raiz->addWidget(Box);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    raiz->addWidget(SB);

    auto *corpo = new QVBoxLayout(Box);
    lblTitulo = new QLabel(titulo, Box);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblTitulo->setStyleSheet(QStringLiteral("color: blue"));
    corpo->addWidget(lblTitulo);

    // the parameters in columns, a code and its name on one row
    auto *parametros = new QWidget(Box);
    parametros->setObjectName(QStringLiteral("pnlParametros"));
    // This layout's parentWidget() is parametros, and the adicionar methods use it as the parent
    // for the controls they create.
    grade_ = new LayoutCampos(parametros);
    grade_->setContentsMargins(0, 4, 0, 4);
    corpo->addWidget(parametros);
    lblDATAInicial = new QLabel(QStringLiteral("Periodo"), Box);
    lblDATAInicial->setObjectName(QStringLiteral("lblDATAInicial"));
    txtDTInicio = editData(Box, QStringLiteral("txtDTInicio"), mascara_);
    lblDATAFinal = new QLabel(QStringLiteral("Até"), Box);
    lblDATAFinal->setObjectName(QStringLiteral("lblDATAFinal"));
    txtDTFinal = editData(Box, QStringLiteral("txtDTFinal"), mascara_);
    pnlPeriodo_ = new QWidget(parametros);
    pnlPeriodo_->setObjectName(QStringLiteral("pnlPeriodo"));
    auto *periodo = new QHBoxLayout(pnlPeriodo_);
    periodo->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(txtDTInicio), static_cast<QWidget *>(lblDATAFinal),
                       static_cast<QWidget *>(txtDTFinal)}) {
        w->setParent(pnlPeriodo_);
        periodo->addWidget(w);
    }
    lblDATAInicial->setParent(parametros);
    grade_->adicionarLinha(lblDATAInicial, pnlPeriodo_, LarguraCampo::Natural);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), Box);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    // In a QDialog an auto-default button is pressed by Enter in another field. Off, Enter is left
    // to FormKeyDown, which decides between moving on, a look-up and a run.
    cmdImprimir->setAutoDefault(false);
    cmdSair = new QPushButton(QStringLiteral("&Sair"), Box);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAutoDefault(false);
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    corpo->addStretch();
    corpo->addLayout(botoes);

    AplicarEstiloDeEdicao(this);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });

    // Only a RelatorioDoPainel can switch the wait display on and off itself. For other reports
    // the cast gives null and Imprimir brackets the whole run instead.
    if (auto *p = dynamic_cast<RelatorioDoPainel *>(&relatorio_)) {
        p->OnAguardeInicio = [this] { aguardeInicio(); };
        p->OnAguardeFim = [this] { aguardeFim(); };
    }
}

FormRelatorio::~FormRelatorio()
{
    // The hooks capture this form, so they are cleared before it goes; a report that lives longer
    // would otherwise call into a destroyed object. The cast is still valid here because the
    // report outlives the form.
    if (auto *p = dynamic_cast<RelatorioDoPainel *>(&relatorio_)) {
        p->OnAguardeInicio = nullptr;
        p->OnAguardeFim = nullptr;
    }
}

QLineEdit *FormRelatorio::adicionarCodigo(const CodigoRelatorio &def)
{
    QWidget *pai = grade_->parentWidget();
    auto *rotulo = new QLabel(def.rotulo, pai);
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(def.edit);
    edit->setFixedWidth(90);
    // The definition's own text wins. Without one, the hint appears only where an empty code means
    // all; otherwise the panel starts blank.
    auto *painel = new QLabel(!def.textoInicialPainel.isEmpty() ? def.textoInicialPainel
                              : def.vazioTodos                  ? QStringLiteral("<Enter = Todos>")
                                                                : QString(),
                              pai);
    painel->setObjectName(def.painel);
    painel->setFrameShape(QFrame::Box);
    painel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    painel->setMinimumWidth(300);
    rotulo->setBuddy(edit);
    grade_->adicionarLinha(rotulo, edit, LarguraCampo::Natural, painel);
    // the buttons stay last in the tab order
    setTabOrder(edit, cmdImprimir);
    // setTabOrder moves its second widget to just after the first, so cmdSair has to be pulled
    // along too. With code A present and B added, the chain A, Imprimir, Sair, B becomes A, Sair,
    // B, Imprimir after the first call and A, B, Imprimir, Sair after this one.
    setTabOrder(cmdImprimir, cmdSair);
    codigos_.push_back({def, edit, painel});
    return edit;
}

void FormRelatorio::adicionarAoFim(QWidget *ultimo)
{
    // the buttons stay last in the tab order
    setTabOrder(ultimo, cmdImprimir);
    setTabOrder(cmdImprimir, cmdSair);
}

QCheckBox *FormRelatorio::adicionarCaixa(const QString &nome, const QString &texto, const QString &parametro)
{
    QWidget *pai = grade_->parentWidget();
    auto *caixa = new QCheckBox(texto, pai);
    caixa->setObjectName(nome);
    // The empty label fills the caption column, as the box carries its own text.
    grade_->adicionarLinha(new QLabel(pai), caixa, LarguraCampo::Natural);
    adicionarAoFim(caixa);
    Extra x;
    x.parametro = parametro;
    x.caixa = caixa;
    extras_.push_back(x);
    return caixa;
}

// The panel becomes the control's parent and so its owner. No Extra is recorded, so its value does
// not reach Parametros through Imprimir; whoever adds it must pass the value on.
void FormRelatorio::adicionarControle(const QString &rotulo, QWidget *controle)
{
    QWidget *pai = grade_->parentWidget();
    controle->setParent(pai);
    grade_->adicionarLinha(new QLabel(rotulo, pai), controle, LarguraCampo::Inteira);
}

QList<QRadioButton *> FormRelatorio::adicionarOpcoes(const QString &rotulo, const QList<OpcaoRelatorio> &opcoes,
                                                     const QString &parametro)
{
    QWidget *pai = grade_->parentWidget();
    auto *linha = new QWidget(pai);
    auto *lay = new QHBoxLayout(linha);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *grupo = new QButtonGroup(linha);
    Extra x;
    x.parametro = parametro;
    for (const OpcaoRelatorio &o : opcoes) {
        auto *rb = new QRadioButton(o.texto, linha);
        rb->setObjectName(o.nome);
        grupo->addButton(rb);
        lay->addWidget(rb);
        // opcoes and valores grow together, and Extra::valor relies on the same index meaning the
        // same option in both.
        x.opcoes << rb;
        x.valores << o.valor;
    }
    lay->addStretch();
    // front() and back() are undefined on an empty list, hence both checks. An empty set still
    // gets its row, and its value is an invalid QVariant.
    if (!x.opcoes.isEmpty())
        x.opcoes.front()->setChecked(true);
    grade_->adicionarLinha(new QLabel(rotulo, pai), linha, LarguraCampo::Coluna);
    if (!x.opcoes.isEmpty())
        adicionarAoFim(x.opcoes.back());
    extras_.push_back(x);
    return x.opcoes;
}

QLineEdit *FormRelatorio::adicionarEdit(const QString &nome, const QString &rotulo, const QString &parametro,
                                        int largura)
{
    QWidget *pai = grade_->parentWidget();
    auto *r = new QLabel(rotulo, pai);
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    edit->setFixedWidth(largura);
    r->setBuddy(edit);
    grade_->adicionarLinha(r, edit, LarguraCampo::Natural);
    adicionarAoFim(edit);
    Extra x;
    x.parametro = parametro;
    x.edit = edit;
    extras_.push_back(x);
    return edit;
}

// Each adicionar method fills just one kind of control, so the first one found decides. For
// options with the values 1 and 2 and the second button checked, the loop stops at i = 1 and
// answers valores[1], which is 2.
QVariant FormRelatorio::Extra::valor() const
{
    if (caixa)
        return caixa->isChecked();
    if (edit)
        return edit->text().trimmed();
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return valores[i];
    return {};
}

// Keys are tried in the order they were added and the first match ends the search, so a second
// action for the same key is not reached.
void FormRelatorio::setTecla(int tecla, std::function<void()> acao)
{
    teclas_.emplace_back(tecla, std::move(acao));
}

void FormRelatorio::setRotulosData(const QString &inicial, const QString &final)
{
    lblDATAInicial->setText(inicial);
    lblDATAFinal->setText(final);
}

// A later setUsaPeriodo(true) would show the end label and edit again, so that call belongs before
// this one. The start edit also loses its old object name.
void FormRelatorio::setUmaData(const QString &nome, const QString &rotulo)
{
    umaData_ = true;
    txtDTInicio->setObjectName(nome);
    lblDATAInicial->setText(rotulo);
    lblDATAFinal->hide();
    txtDTFinal->hide();
}

// Searches by object name, not by the report's parameter. The first match wins, and an unknown
// name gives null.
QLineEdit *FormRelatorio::codigo(const QString &edit) const
{
    for (const Codigo &c : codigos_)
        if (c.def.edit == edit)
            return c.edit;
    return nullptr;
}

QStringList FormRelatorio::codigos() const
{
    QStringList r;
    for (const Codigo &c : codigos_)
        r << c.def.edit;
    return r;
}

QLabel *FormRelatorio::painel(const QString &edit) const
{
    for (const Codigo &c : codigos_)
        if (c.def.edit == edit)
            return c.painel;
    return nullptr;
}

// With an input mask, text() drops the blank positions while displayText() keeps them, so the mask
// sees a half-filled date with its digits in place.
QString FormRelatorio::inicio() const { return mascara_.valueFromDisplay(txtDTInicio->displayText()); }
QString FormRelatorio::fim() const { return mascara_.valueFromDisplay(txtDTFinal->displayText()); }

void FormRelatorio::setUsaPeriodo(bool on)
{
    usaPeriodo_ = on;
    // lblDATAInicial sits in the grid outside pnlPeriodo_, so hiding the container alone would
    // leave the caption standing.
    for (QWidget *w : {static_cast<QWidget *>(lblDATAInicial), static_cast<QWidget *>(txtDTInicio),
                       static_cast<QWidget *>(lblDATAFinal), static_cast<QWidget *>(txtDTFinal)})
        w->setVisible(on);
    pnlPeriodo_->setVisible(on);
}

void FormRelatorio::FormShow()
{
    AbrirNoTamanho(this);
    // Each call overwrites dates typed earlier with the working period.
    if (usaPeriodo_ && periodoDeTrabalho_) {
        txtDTInicio->setText(DataInicial);
        txtDTFinal->setText(DataFinal);
    }
    Form::FormShow();
}

// The pointer leads into codigos_ and holds only until the next adicionarCodigo, which may move
// the elements.
const FormRelatorio::Codigo *FormRelatorio::codigoDe(const QWidget *w) const
{
    for (const Codigo &c : codigos_)
        if (c.edit == w)
            return &c;
    return nullptr;
}

// True means the key is used up; otherwise the base form handles it, including the step to the
// next control.
bool FormRelatorio::FormKeyDown(QKeyEvent *e)
{
    // Keys on the numeric pad carry KeypadModifier, so it counts as unmodified. With Shift, Ctrl
    // or Alt the form's own keys are skipped.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)
        for (const auto &[tecla, acao] : teclas_)
            if (e->key() == tecla) {
                // The action runs from inside teclas_, so it must not call setTecla, which could
                // move the vector under it.
                acao();
                return true;
            }
    // With a single date the end edit is hidden, so the start edit is the last field and triggers
    // the run.
    if (enterImprime_ && focusWidget() == (umaData_ ? txtDTInicio : txtDTFinal)
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Imprimir();
        return true;
    }
    if (const Codigo *c = codigoDe(focusWidget())) {
        if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
            pesquisar(*c);
            return true;
        }
        // A successful look-up falls through to the base form, which then moves the focus.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !consultar(*c))
            return true; // the focus stays on the code
    }
    return Form::FormKeyDown(e);
}

void FormRelatorio::pesquisar(const Codigo &c)
{
    if (!c.def.pesquisa)
        return;
    const QString escolhido = c.def.pesquisa().trimmed();
    // A cancelled search keeps the code already typed. A picked one only fills the edit; the name
    // panel changes when Enter runs consultar.
    if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
        c.edit->setText(escolhido);
    c.edit->setFocus();
}

// Answers whether the focus may leave the code. An empty code passes, even where it does not mean
// all, and so does any code when no look-up is defined.
bool FormRelatorio::consultar(const Codigo &c)
{
    const QString cod = c.edit->text().trimmed();
    if (cod.isEmpty()) {
        c.painel->setText(c.def.vazioTodos ? QStringLiteral("Todos") : QString());
        return true;
    }
    if (!c.def.consulta)
        return true;
    std::optional<QString> nome;
    // Qt does not support exceptions leaving an event handler, so a failing look-up is reported
    // here and counts as not found.
    try {
        nome = c.def.consulta(cod);
    } catch (...) {
        tratarErro(std::current_exception());
        c.edit->setFocus();
        return false;
    }
    if (nome) {
        c.painel->setText(*nome);
        return true;
    }
    // With the defaults of CodigoRelatorio an unknown code blanks the panel and sends the notice
    // through ExibirAviso; avisoEmCaixa switches to a message box, and an empty notice leaves the
    // panel alone to tell.
    c.painel->setText(c.def.painelNaoLocalizado);
    if (c.def.avisoNaoLocalizado.isEmpty())
        ; // the panel says it
    else if (c.def.avisoEmCaixa)
        Dialogs::Warning(c.def.avisoNaoLocalizado);
    else
        ExibirAviso(c.def.avisoNaoLocalizado);
    c.edit->setFocus();
    return false;
}

void FormRelatorio::aguardeInicio()
{
    aguardando_ = true;
    if (Processando)
        Processando->Mostrar();
    SB->showMessage(textoAguarde());
    // The run then occupies this thread, so pending paint events are handled now or the wait text
    // might not appear until it is over.
    QCoreApplication::processEvents();
}

void FormRelatorio::aguardeFim()
{
    aguardando_ = false;
    if (Processando)
        Processando->hide();
    if (!aguardeFica_)
        SB->clearMessage();
}

void FormRelatorio::Imprimir()
{
    relatorio_.textoInicio = usaPeriodo_ ? inicio() : QString();
    // In single-date mode both ends get the start edit's value, so 05/03/2024 becomes a period of
    // one day. Without a period both are empty.
    relatorio_.textoFinal = usaPeriodo_ ? (umaData_ ? inicio() : fim()) : QString();
    // Codes go as typed, with no look-up here, so the report must cope with an empty or unknown
    // one.
    for (const Codigo &c : codigos_)
        if (!c.def.parametro.isEmpty())
            relatorio_.Parametros.insert(c.def.parametro, c.edit->text().trimmed());
    for (const Extra &x : extras_)
        if (!x.parametro.isEmpty())
            relatorio_.Parametros.insert(x.parametro, x.valor());

    // a report that does not take the form's wait window gets it around
    // the whole run
    const bool proprio = dynamic_cast<RelatorioDoPainel *>(&relatorio_) == nullptr;
    try {
        if (proprio)
            aguardeInicio();
        relatorio_.Imprimir();
        if (proprio)
            aguardeFim();
    } catch (...) {
        // The report may have closed the wait display before it failed, so it is closed only if
        // still up, and before the error is shown.
        if (aguardando_)
            aguardeFim();
        tratarErro(std::current_exception());
    }
}

// Expects a non-null pointer, as rethrowing a null one is undefined; the calls here pass
// current_exception() from inside a catch.
void FormRelatorio::tratarErro(std::exception_ptr e)
{
    if (ObjTrataErro) {
        ObjTrataErro->TratarExcecao(this, e);
        return;
    }
    // Rethrowing is the way to get at the type behind an exception_ptr. The text of what() is read
    // as UTF-8, and anything not derived from std::exception gets a general message.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &err) {
        Dialogs::Error(QString::fromUtf8(err.what()));
    } catch (...) {
        Dialogs::Error(QStringLiteral("Erro inesperado ao emitir o relatório."));
    }
}
