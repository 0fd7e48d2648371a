// Every register and search of the catalogue as a clerk sees it on a
// 1366 x 768 screen: each opens through the launcher no larger than the
// screen and centred, every field and label can be brought into view (its
// tab scrolled where it scrolls), no two of them overlap, a code and the name
// looked up for it stand on one row, and Esc closes the window. The pictures
// of the main registers go to $ERP_SCREENSHOT_DIR when that is set
// (core/mainform/screenshots.sh).
#include "register_fixture.h"

#include "invoicing/invoicing_registration.h"
#include "receivables/receivables_registration.h"

#include "core/access/user_data_module.h"
#include "core/forms/field_layout.h"
#include "core/forms/report_form.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "main_module_db.h"
#include "core/mainform/form_catalog.h"
#include "core/ui/db_controls.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>
#include <map>

namespace {

// the fields of a window a clerk reads or types into, with their labels
bool campo(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            return false; // a part of a grid, a combo or a spin box
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->buddy() || qobject_cast<DBText *>(w);
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
           qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w);
}

QString nome(QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *l = qobject_cast<QLabel *>(w))
        return QStringLiteral("rótulo \"%1\"").arg(l->text());
    return QString::fromLatin1(w->metaObject()->className());
}

QRect naJanela(QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// the page a field stands on: the nearest tab page, else the window
QWidget *paginaDe(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(p) >= 0)
                return p;
    return w->window();
}

// A code and its shown name, as the declaration pairs them: a field typed
// and, right after it in the same place, a shown value or a panel of the
// register's own without a label.
std::vector<std::pair<QString, QString>> pares(const DefinicaoCadastro &d)
{
    std::vector<std::pair<QString, QString>> r;
    for (size_t i = 1; i < d.campos.size(); ++i) {
        const CampoCadastro &a = d.campos[i - 1], &b = d.campos[i];
        const bool codigo = !a.exibe && !a.proprio && a.linhas == 0 && a.itens.isEmpty() && a.nota.isEmpty();
        const bool mostrado =
            (b.exibe || b.proprio) && b.rotulo.isEmpty() && b.linhas == 0 && !b.novaColuna && !b.preenche;
        if (codigo && mostrado && a.aba == b.aba && a.subAba == b.subAba && a.grupo == b.grupo)
            r.emplace_back(a.controle, b.controle);
    }
    return r;
}

// the code edits of a report's parameter panel and their name panels
std::vector<std::pair<QString, QString>> pares(const FormRelatorio &f)
{
    std::vector<std::pair<QString, QString>> r;
    for (const QString &codigo : f.codigos())
        r.emplace_back(codigo, f.painel(codigo)->objectName());
    return r;
}

// what is wrong with the window as it stands at its size: a field that
// cannot be brought wholly into view, two fields over each other, a name
// off its code's row
QStringList falhas(Form &f, const std::vector<std::pair<QString, QString>> &parDeNome)
{
    QStringList erros;
    std::vector<QWidget *> campos;
    for (QWidget *w : f.findChildren<QWidget *>())
        if (campo(w))
            campos.push_back(w);
    std::map<QWidget *, std::vector<QWidget *>> porPagina;
    for (QWidget *w : campos) {
        MostrarControle(w);
        QApplication::processEvents();
        if (!w->isVisible())
            continue; // hidden on purpose (a group of the other kind of person)
        if (w->size().isEmpty()) {
            if (!qobject_cast<QLabel *>(w) || !w->size().isNull())
                erros << nome(w) + QStringLiteral(" sem área");
            continue;
        }
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(w, 0, 0);
                QApplication::processEvents();
            }
        const QRect r = naJanela(w);
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect dono = p->isWindow() ? p->rect() : naJanela(p);
            if (!dono.contains(r)) {
                auto texto = [](const QRect &q) {
                    return QStringLiteral("(%1,%2 %3x%4)").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
                };
                erros << QStringLiteral("%1 %2 fora de %3 %4").arg(nome(w), texto(r), nome(p), texto(dono));
                break;
            }
        }
        porPagina[paginaDe(w)].push_back(w);
    }
    for (auto &[pagina, deles] : porPagina) {
        MostrarControle(deles.front());
        QApplication::processEvents();
        for (size_t i = 0; i < deles.size(); ++i)
            for (size_t j = i + 1; j < deles.size(); ++j) {
                QWidget *a = deles[i], *b = deles[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect ra(a->mapTo(pagina, QPoint(0, 0)), a->size());
                const QRect rb(b->mapTo(pagina, QPoint(0, 0)), b->size());
                if (ra.intersects(rb))
                    erros << QStringLiteral("%1 sobre %2").arg(nome(a), nome(b));
            }
    }
    for (const auto &[codigo, mostrado] : parDeNome) {
        QWidget *a = f.findChild<QWidget *>(codigo), *b = f.findChild<QWidget *>(mostrado);
        if (!a || !b || !a->isVisibleTo(&f) || !b->isVisibleTo(&f))
            continue;
        MostrarControle(a);
        QApplication::processEvents();
        const QRect ra = naJanela(a), rb = naJanela(b);
        if (std::abs(ra.center().y() - rb.center().y()) > 4 || rb.left() < ra.right())
            erros << QStringLiteral("%1 fora da linha de %2").arg(mostrado, codigo);
    }
    return erros;
}

class FormLayout : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        CriarModulosDeAreaDoTeste();
        InstalarCalculosPrincipais();
        usuarios_ = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        DMUsuario = usuarios_.get();
        RegistrarTodosFormularios();
        RegistrarFormulariosCadastros();
        RegistrarFormulariosFaturamento();
        RegistrarFormulariosReceber();
        RegistrarFormulariosContabilidade();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        DMUsuario = nullptr;
        usuarios_.reset();
        RegisterFormsTest::TearDown();
    }
    std::unique_ptr<TDMUsuario> usuarios_;
    // opens the class through the launcher and runs `passos` on it at 1366 x 768
    void abrir(const QString &classe, const std::function<void(FormDriver &)> &passos)
    {
        FormDriver::onNextModal([&](FormDriver &d) {
            d.form().resize(kLarguraMaximaJanela, kAlturaMaximaJanela);
            QApplication::processEvents();
            passos(d);
        });
        ASSERT_TRUE(AbrirFormulario(classe)) << classe.toStdString();
        EXPECT_EQ(FormDriver::pendingModals(), 0) << classe.toStdString() << " did not open modally";
    }
};

TEST_F(FormLayout, EveryRegisterAndSearchFitsTheScreenWithoutOverlapsAndClosesWithEsc)
{
    int vistos = 0;
    for (const QString &classe : FormRegistry::classes()) {
        SCOPED_TRACE(classe.toStdString());
        bool deles = false;
        try {
            FormDriver::onNextModal([&](FormDriver &d) {
                auto *cadastro = dynamic_cast<CadastroBase *>(&d.form());
                auto *relatorio = dynamic_cast<FormRelatorio *>(&d.form());
                // the forms of the invoices and receivables that stand on no register base
                static const QStringList proprios{QStringLiteral("TBAIXA_RECEBER"), QStringLiteral("TCADSEQNFSAIDA"),
                                                  QStringLiteral("TFECHAMENTO_NFSAIDA"),
                                                  QStringLiteral("TCONSULTA_NFSAIDA"), QStringLiteral("TPROTESTO_RECEBER"),
                                                  QStringLiteral("TfrmCartaAnuencia"), QStringLiteral("TfrmCobranca_Receber"),
                                                  QStringLiteral("TfrmCobranca_Cheque")};
                if (!cadastro && !relatorio && !dynamic_cast<PesquisaBase *>(&d.form()) && !proprios.contains(classe))
                    return; // another kind of form
                deles = true;
                Form &f = d.form();
                // opened no larger than the screen it was drawn for, maximised
                // only where the search is meant to be
                auto *pesquisa = dynamic_cast<PesquisaBase *>(&f);
                const bool maximizada = pesquisa && pesquisa->definicao().maximizada;
                const QSize limite = maximizada ? f.screen()->availableGeometry().size()
                                                : QSize(kLarguraMaximaJanela, kAlturaMaximaJanela);
                EXPECT_LE(f.width(), limite.width());
                EXPECT_LE(f.height(), limite.height());
                EXPECT_EQ(f.isMaximized(), maximizada);
                f.resize(kLarguraMaximaJanela, kAlturaMaximaJanela);
                QApplication::processEvents();
                const QStringList erros =
                    falhas(f, cadastro    ? pares(cadastro->definicao())
                              : relatorio ? pares(*relatorio)
                                          : std::vector<std::pair<QString, QString>>{});
                EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("\n")).toStdString();
                d.key(Qt::Key_Escape);
                EXPECT_FALSE(d.isOpen()) << "Esc left it open";
            });
            AbrirFormulario(classe);
        } catch (const std::exception &e) {
            // a form of another kind that needs more than the catalogue gives
            if (deles)
                ADD_FAILURE() << "abrir: " << e.what();
        }
        vistos += deles;
        Dialogs::script({});
    }
    EXPECT_GT(vistos, 40); // the catalogue's registers and searches were all there
}

// A report's parameter panel with the period and several codes, at the size
// it opens and at 1366 x 768: every field in view, none over another, each
// code with its name on one row; Esc closes it.
class RelatorioVazio : public RelatorioDoPainel
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO"); }
    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 60; }
    QList<ConsultaRelatorio> consultas() const override { return {}; }
};

TEST_F(FormLayout, AReportsParameterPanelLaysItsCodesOutLikeARegister)
{
    RelatorioVazio rel;
    FormRelatorio f(rel, QStringLiteral("Relatório de Vendas por Cliente"));
    for (const char *nome : {"Cliente", "Vendedor", "Transportador", "Produto", "Grupo", "Marca", "Cidade"}) {
        CodigoRelatorio c;
        c.edit = QStringLiteral("txt") + QString::fromLatin1(nome);
        c.painel = QStringLiteral("pnl") + QString::fromLatin1(nome);
        c.rotulo = QString::fromLatin1(nome);
        c.parametro = QString::fromLatin1(nome).toUpper();
        f.adicionarCodigo(c);
    }
    FormDriver::run(f, [&](FormDriver &d) {
        for (const QSize tamanho : {f.size(), QSize(kLarguraMaximaJanela, kAlturaMaximaJanela)}) {
            f.resize(tamanho);
            QApplication::processEvents();
            const QStringList erros = falhas(f, pares(f));
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("\n")).toStdString();
        }
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

// The customer's first tab holds a whole record at 1366 x 768: a customer
// of either kind of person, shown or being typed, needs no scrolling of it.
TEST_F(FormLayout, TheCustomersFirstTabFitsWithoutScrolling)
{
    for (const char *pessoa : {"F", "J"})
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                            "CADASTRO) VALUES (1, %1, '%2', 'MODELO', 'DISTRIBUIDORA MODELO LTDA', 7, 'RUA A', 'CENTRO', "
                            "'80.000-000', '2026-03-15')")
                 .arg(QLatin1String(pessoa) == QLatin1String("F") ? 1 : 2)
                 .arg(QLatin1String(pessoa)));
    abrir(QStringLiteral("TCADCliente"), [&](FormDriver &d) {
        auto &f = dynamic_cast<CadastroBase &>(d.form());
        auto *abas = f.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        ASSERT_TRUE(abas);
        abas->setCurrentIndex(0);
        auto *rolagem = abas->widget(0)->findChild<QScrollArea *>();
        ASSERT_TRUE(rolagem);
        auto cabe = [&](const char *como) {
            SCOPED_TRACE(como);
            QApplication::processEvents();
            EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0)
                << "the tab's page is " << rolagem->widget()->height() << " high in " << rolagem->viewport()->height();
            EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
        };
        for (int cliente : {1, 2}) {
            f.Carregar(cliente);
            cabe(cliente == 1 ? "shown, a person" : "shown, a firm");
        }
        // the day it was registered, without a time
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("dbCadastro"))->text(), QStringLiteral("15/03/2026"));
        Dialogs::script({Dialogs::No, Dialogs::No});
        d.key(Qt::Key_F2);
        for (const char *pessoa : {"F", "J"}) {
            f.Dados().FieldByName(QStringLiteral("PESSOA")).setAsString(QString::fromLatin1(pessoa));
            cabe(pessoa);
        }
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// how many pixels differ from the background: a window that painted its fields
int variedade(const QImage &img)
{
    const QRgb fundo = img.pixel(img.width() - 2, img.height() / 2);
    int n = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            n += img.pixel(x, y) != fundo;
    return n;
}

void guardar(const QImage &imagem, const QString &nomeArquivo)
{
    const QString pasta = qEnvironmentVariable("ERP_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(nomeArquivo), "PNG"));
}

TEST_F(FormLayout, PicturesOfTheMainRegistersAndTheOrder)
{
    const struct {
        const char *classe, *arquivo, *campo, *texto;
    } casos[] = {
        {"TCADCliente", "customer-register.png", "dbRazao", "DISTRIBUIDORA MODELO LTDA"},
        {"TCADProduto", "product-register.png", "dbDescricao", "PARAFUSO SEXTAVADO 10MM"},
        {"TCADEMPRESA", "company-register.png", nullptr, nullptr},
        {"TCADFORNECEDOR", "supplier-register.png", "dbRazao", "ACO FORTE INDUSTRIA LTDA"},
        {"TfrmCadConjuntoTributacao", "tax-set-register.png", "dbDescricao", "VENDA DENTRO DO ESTADO"},
        {"TLCT_VENDA", "order-form.png", nullptr, nullptr},
        {"TLCT_NFSAIDA", "invoice-form.png", "dbNF", "41"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        abrir(QString::fromLatin1(c.classe), [&](FormDriver &d) {
            auto &f = dynamic_cast<CadastroBase &>(d.form());
            if (c.campo) {
                Dialogs::script({Dialogs::No, Dialogs::No});
                d.key(Qt::Key_F2);
                if (f.controle(QString::fromLatin1(c.campo)))
                    d.type(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
            } else if (f.definicao().tabela == QLatin1String("EMPRESA")) {
                f.Carregar(1);
            }
            QApplication::processEvents();
            const QImage img = f.grab().toImage();
            EXPECT_EQ(img.width(), kLarguraMaximaJanela);
            EXPECT_GT(variedade(img), 3000);
            guardar(img, QString::fromLatin1(c.arquivo));
            if (f.editando()) {
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
    }
}

} // namespace
