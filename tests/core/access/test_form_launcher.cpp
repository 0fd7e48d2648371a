// The form launcher: classes not available, and what a launch leaves behind.
#include "access_fixture.h"

#include "core/access/form_launcher.h"
#include "core/ui/colors.h"
#include "core/ui/form.h"
#include "core/ui/tag.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int g_criados = 0;

class FormTeste : public Form
{
public:
    FormTeste()
    {
        setObjectName(QStringLiteral("TFORMTESTE"));
        numero = ++g_criados;
        auto *l = new QVBoxLayout(this);
        rotulo = new QLabel(QStringLiteral("Nome"), this);
        rotulo->setObjectName(QStringLiteral("lblNome"));
        l->addWidget(rotulo);
        novo = new QToolButton(this);
        novo->setObjectName(QStringLiteral("btnNovo"));
        novo->setToolTip(QStringLiteral("original"));
        setTag(novo, 2);
        l->addWidget(novo);
        sair = new QToolButton(this);
        sair->setObjectName(QStringLiteral("btnSair"));
        sair->setToolTip(QStringLiteral("original"));
        setTag(sair, 9);
        l->addWidget(sair);
    }
    int numero;
    QLabel *rotulo;
    QToolButton *novo, *sair;
};

struct Modal {
    explicit Modal(Form::ModalRunner r) : anterior(Form::modalRunner()) { Form::setModalRunner(std::move(r)); }
    ~Modal() { Form::setModalRunner(anterior); }
    Form::ModalRunner anterior;
};

} // namespace

TEST_F(AccessTest, UnregisteredClassGivesTheNotice)
{
    Dialogs::Script s;
    EXPECT_FALSE(AbrirFormulario(QStringLiteral("TCADNAOEXISTE")));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(AvisoFormularioIndisponivel)});
    EXPECT_EQ(FormRegistry::instancia(QStringLiteral("TCADNAOEXISTE")), nullptr);
}

TEST_F(AccessTest, LaunchStylesShowsAndLeavesAFreshHiddenInstance)
{
    QDir(pasta.path()).mkpath(QStringLiteral("icones"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(pasta.filePath(QStringLiteral("icones/Incluir.bmp")), "BMP"));
    PastaSistema = pasta.path() + QLatin1Char('/');
    CorTela = QStringLiteral("clSkyBlue");
    CorTexto = QStringLiteral("$000000FF");

    g_criados = 0;
    FormRegistry::registrar(QStringLiteral("TFORMTESTE"), [] { return new FormTeste; });
    QList<int> mostrados;
    {
        Modal m([&](Form &f) {
            auto &t = dynamic_cast<FormTeste &>(f);
            mostrados << t.numero;
            EXPECT_EQ(t.palette().color(QPalette::Window), StringToColor(QStringLiteral("clSkyBlue")));
            EXPECT_EQ(t.rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            EXPECT_EQ(t.novo->toolTip(), QStringLiteral("Novo Registro"));
            EXPECT_FALSE(t.novo->icon().isNull());
            EXPECT_EQ(t.sair->toolTip(), QStringLiteral("original")); // no Sair.bmp
            return int(mrOk);
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TFormTeste")));
        auto *oculta = FormRegistry::instancia<FormTeste>(QStringLiteral("TFORMTESTE"));
        ASSERT_NE(oculta, nullptr);
        EXPECT_EQ(oculta->numero, 2);
        EXPECT_FALSE(oculta->isVisible());
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TFORMTESTE")));
        EXPECT_EQ(FormRegistry::instancia<FormTeste>(QStringLiteral("TFORMTESTE"))->numero, 4);
    }
    EXPECT_EQ(mostrados, (QList<int>{1, 3}));

    // an error in the shown form frees it and leaves the variable as it was
    {
        Modal m([](Form &) -> int { throw std::runtime_error("falha"); });
        EXPECT_THROW(AbrirFormulario(QStringLiteral("TFORMTESTE")), std::runtime_error);
    }
    EXPECT_EQ(FormRegistry::instancia<FormTeste>(QStringLiteral("TFORMTESTE"))->numero, 4);

    // a picture that is not an image: the form is not shown
    {
        QFile ruim(pasta.filePath(QStringLiteral("icones/Sair.bmp")));
        ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
        ruim.write("nada");
    }
    {
        bool mostrou = false;
        Modal m([&](Form &) { mostrou = true; return int(mrOk); });
        EXPECT_THROW(AbrirFormulario(QStringLiteral("TFORMTESTE")), std::runtime_error);
        EXPECT_FALSE(mostrou);
    }
    FormRegistry::liberarInstancias();
    FormRegistry::remover(QStringLiteral("TFORMTESTE"));
}
