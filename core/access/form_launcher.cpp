/*
 * Keeps a map from class name to form factory and runs a modal launch from it: find the factory,
 * ask the gate, build, colour, show, close. The map also holds one hidden instance per class,
 * replaced at the end of a completed launch. A class not found gets one chance to be registered by
 * opening its area. The gate and the step that restores the opener's state are functions installed
 * from outside, and both may be empty.
 */
#include "form_launcher.h"

#include "core/kernel/area_opening.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/colors.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/tag.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

struct Registro {
    FabricaFormulario fabrica;
    std::unique_ptr<Form> oculta;
};

std::map<QString, Registro> &registros()
{
    static std::map<QString, Registro> r;
    return r;
}

// Every lookup by class goes through this key, so " trecibo" and "TRECIBO" name the same entry.
QString chave(const QString &classe) { return classe.trimmed().toUpper(); }

void pintarFundo(QWidget *w, const QColor &cor)
{
    if (!cor.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // A child widget does not fill its own background by default; without this the new Window
    // colour would not show.
    w->setAutoFillBackground(true);
}

void pintarTexto(QWidget *w, const QColor &cor)
{
    if (!cor.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

// The fallback is an invalid colour, on which pintarFundo and pintarTexto leave the widget as it
// is.
QColor cor(const QString &texto) { return StringToColor(texto, QColor()); }

void restilizar(QWidget *w)
{
    // The first test that fits decides; DBText comes before QLabel so that it gets the text colour
    // of its own setting.
    if (qobject_cast<DBText *>(w)) {
        pintarTexto(w, cor(CorDBTexto));
    } else if (qobject_cast<QLabel *>(w)) {
        // a label its form coloured itself keeps its colours (white on the
        // login's band would turn white on white)
        if (!w->styleSheet().isEmpty())
            return;
        pintarFundo(w, cor(CorTela));
        pintarTexto(w, cor(CorTexto));
    } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)) {
        // edits keep their frames: a clerk sees where to type
    } else if (qobject_cast<QStatusBar *>(w) || qobject_cast<QGroupBox *>(w) || qobject_cast<QToolBar *>(w)) {
        pintarFundo(w, cor(CorTela));
    } else if (w->metaObject() == &QFrame::staticMetaObject) {
        // a plain panel
        auto *f = static_cast<QFrame *>(w);
        // The exact class is compared above because QLabel and other widgets derive from QFrame
        // and would pass a cast.
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Raised);
        f->setLineWidth(1);
        pintarFundo(w, cor(CorTela));
    }
}

void figuraBarra(QAbstractButton *b, const QString &pasta)
{
    const int tag = Tag(b);
    const QString arquivo = ArquivoFiguraBarra(tag);
    if (arquivo.isEmpty())
        return;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("icones/") + arquivo);
    if (!QFileInfo::exists(caminho))
        return; // the design-time picture and hint stay
    // A missing file is accepted, but one that exists and cannot be loaded as a picture throws,
    // which ends a launch before the form is shown.
    QPixmap figura;
    if (!figura.load(caminho))
        throw std::runtime_error(QStringLiteral("A figura \"%1\" não é uma imagem válida !!!").arg(caminho).toStdString());
    b->setToolTip(DicaFiguraBarra(tag));
    b->setIcon(QIcon(figura));
}

} // namespace

namespace FormRegistry {

// Registering a class again replaces its factory and keeps its hidden instance.
void registrar(const QString &classe, FabricaFormulario fabrica) { registros()[chave(classe)].fabrica = std::move(fabrica); }

// the factory of the class, its area opened first when no library open
// registered it; nullptr when the class is not available
const FabricaFormulario *fabricaDe(const QString &classe)
{
    // The first pass looks and, on a miss, opens the area; the second looks again. The pointer
    // returned leads into the map, so copy the factory before running code that may register or
    // remove classes.
    for (int vez = 0; vez < 2; ++vez) {
        auto it = registros().find(chave(classe));
        if (it != registros().end() && it->second.fabrica)
            return &it->second.fabrica;
        if (vez == 0 && !AberturaDasAreas::AbrirPara(chave(classe)))
            break;
    }
    return nullptr;
}

bool registrado(const QString &classe) { return fabricaDe(classe) != nullptr; }

void remover(const QString &classe) { registros().erase(chave(classe)); }

QStringList classes()
{
    AberturaDasAreas::AbrirTodas();
    QStringList todas;
    for (const auto &[classe, r] : registros())
        if (r.fabrica)
            todas << classe;
    return todas;
}

// Unlike registrado, this does not open the class's area; it reports just what earlier launches
// left.
Form *instancia(const QString &classe)
{
    auto it = registros().find(chave(classe));
    return it == registros().end() ? nullptr : it->second.oculta.get();
}

void liberarInstancias()
{
    for (auto &r : registros())
        r.second.oculta.reset();
}

} // namespace FormRegistry

QString ArquivoFiguraBarra(int tag)
{
    static const char *const nomes[] = {"Incluir.bmp", "Alterar.bmp", "Excluir.bmp", "Gravar.bmp",
                                        "Cancelar.bmp", "Consultar.bmp", "Imprimir.bmp", "Sair.bmp"};
    // Tag 2 is index 0 and tag 9 is index 7. DicaFiguraBarra uses the same order, so both lists
    // must change together.
    return tag >= 2 && tag <= 9 ? QString::fromLatin1(nomes[tag - 2]) : QString();
}

QString DicaFiguraBarra(int tag)
{
    static const char *const dicas[] = {"Novo Registro", "Alterar Registro", "Excluir Registro", "Gravar Registro",
                                        "Cancelar", "Consultar", "Imprimir", "Sair"};
    return tag >= 2 && tag <= 9 ? QString::fromUtf8(dicas[tag - 2]) : QString();
}

void AplicarAparencia(Form &form)
{
    // a form drawn in colours of its own (the login) keeps its background
    if (!form.property("CorPropria").toBool())
        pintarFundo(&form, cor(CorTela));

    // translucency only for the forms designed with it
    if (form.property("AlphaBlend").toBool() && VIVudorov && VIVudorov->EMPRESA.Active() && !VIVudorov->EMPRESA.IsEmpty()) {
        Field *empresa = VIVudorov->EMPRESA.FindField(QStringLiteral("EMPRESA"));
        if (empresa && empresa->AsInteger() != 0)
            form.setWindowOpacity(250.0 / 255.0);
    }

    const QString pasta = PastaSistema;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        // Only widgets with Tag 0 are recoloured. A button with a tag from 2 to 9 keeps its
        // colours and gets a picture instead.
        if (Tag(w) == 0)
            restilizar(w);
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (b && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
            figuraBarra(b, pasta);
    }
}

namespace {
PortaFormulario &porta()
{
    static PortaFormulario p;
    return p;
}
MemoriaFormulario &memoria()
{
    static MemoriaFormulario m;
    return m;
}
// runs the restoring step when the launch ends; its own failure is not the
// form's and does not hide the form's
struct Restauracao {
    std::function<void()> passo;
    // An exception leaving a destructor would end the program, so a failing step is swallowed
    // here.
    ~Restauracao()
    {
        if (passo)
            try {
                passo();
            } catch (...) {
            }
    }
};
} // namespace

void DefinirPortaFormulario(PortaFormulario p) { porta() = std::move(p); }
void DefinirMemoriaFormulario(MemoriaFormulario m) { memoria() = std::move(m); }

bool AbrirFormulario(const QString &classe) { return AbrirFormulario(classe, {}, {}); }

bool AbrirFormulario(const QString &classe, const AcessoFormulario &aoMostrar, const AcessoFormulario &aoFechar)
{
    const FabricaFormulario *registrada = FormRegistry::fabricaDe(classe);
    if (!registrada) {
        Dialogs::Information(QString::fromUtf8(AvisoFormularioIndisponivel));
        return false;
    }
    const FabricaFormulario fabrica = *registrada; // the map may change while the form is open
    // Declared before the gate is asked and before the form exists. It therefore runs on a refusal
    // too, and after an exception only once the form is destroyed, since locals go in reverse
    // order.
    Restauracao restauracao{memoria() ? memoria()() : std::function<void()>()};
    if (const PortaFormulario p = porta(); p && !p(classe))
        return false;

    std::unique_ptr<Form> mostrada(fabrica());
    if (!mostrada)
        throw std::runtime_error(QStringLiteral("Não foi possível criar o formulário %1 !!!").arg(classe).toStdString());
    AplicarAparencia(*mostrada);
    if (aoMostrar)
        aoMostrar(*mostrada);
    mostrada->ShowModal();
    // The user has closed the form, but the object lives until the reset below, so its fields can
    // still be read.
    if (aoFechar)
        aoFechar(*mostrada);

    // the form's variable: a fresh hidden instance, never shown
    std::unique_ptr<Form> nova(fabrica());
    mostrada.reset();
    // Looked up anew, as the class may have been removed meanwhile. The entry made in that case
    // has no factory, which is why fabricaDe and classes test for one.
    Registro &r = registros()[chave(classe)];
    r.oculta = std::move(nova);
    return true;
}

QString AbrirPesquisa(const QString &classe)
{
    // Cleared first so that a code left by an earlier search is not taken for the answer of this
    // one.
    RetornoPesquisa.clear();
    if (!AbrirFormulario(classe))
        return {};
    const QString escolha = RetornoPesquisa.trimmed();
    return escolha == QLatin1String("0") ? QString() : escolha;
}
