// The forms of a first month that overflowed a 1366 x 768 screen, opened as
// a clerk opens them on a screen of that size (the bar's entry by its keys,
// the tile by Enter, the service order's menu by F10 and a letter): each
// window's frame stands inside the screen's free area; every field can be
// brought wholly into view inside the window, its tab page shown and its
// scroll area scrolled; every list of options has a label beside or above
// it; and a grid whose columns the window could show shows them all.
#include "program_forms_fixture.h"

#include "core/forms/field_layout.h"
#include "core/mainform/tiles.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

QString nomeDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QRect naJanela(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// a field a clerk types into or picks from (not the parts of a grid, a
// combo or a spin box)
bool entrada(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p))
            return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

// a label that names `w`: its buddy, or a text on its row to its left, or
// just above it
bool rotulado(const QWidget *w, const QList<QLabel *> &rotulos)
{
    const QRect c = naJanela(w);
    for (const QLabel *l : rotulos) {
        if (!l->isVisible() || l->text().trimmed().isEmpty())
            continue;
        if (l->buddy() == w)
            return true;
        const QRect r = naJanela(l);
        const bool aEsquerda = r.right() <= c.left() && c.left() - r.right() < 200 && r.center().y() >= c.top() &&
                               r.center().y() <= c.bottom();
        const bool acima = r.bottom() <= c.top() && c.top() - r.bottom() < 24 && r.right() > c.left() &&
                           r.left() < c.right();
        if (aEsquerda || acima)
            return true;
    }
    return false;
}

// what keeps the form from being used on the screen it opened on
QStringList falhasNaTela(Form &f)
{
    QStringList erros;
    const QRect livre = f.screen()->availableGeometry();
    if (!livre.contains(f.frameGeometry()))
        erros << QStringLiteral("janela (%1,%2 %3x%4) fora da tela livre %5x%6")
                     .arg(f.frameGeometry().x())
                     .arg(f.frameGeometry().y())
                     .arg(f.frameGeometry().width())
                     .arg(f.frameGeometry().height())
                     .arg(livre.width())
                     .arg(livre.height());
    QList<QWidget *> campos;
    for (QWidget *w : f.findChildren<QWidget *>())
        if (entrada(w))
            campos << w;
    for (QWidget *w : std::as_const(campos)) {
        MostrarControle(w);
        QApplication::processEvents();
        if (!w->isVisible())
            continue; // hidden on purpose
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(w, 0, 0);
                QApplication::processEvents();
            }
        const QRect r = naJanela(w);
        if (r.isEmpty()) {
            erros << nomeDe(w) + QStringLiteral(" sem área");
            continue;
        }
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect dono = p->isWindow() ? p->rect() : naJanela(p);
            if (!dono.contains(r)) {
                erros << QStringLiteral("%1 (%2,%3 %4x%5) fora de %6").arg(nomeDe(w)).arg(r.x()).arg(r.y()).arg(r.width())
                             .arg(r.height()).arg(nomeDe(p));
                break;
            }
        }
        if (qobject_cast<QComboBox *>(w) && !rotulado(w, f.findChildren<QLabel *>()))
            erros << nomeDe(w) + QStringLiteral(" sem rótulo");
        // a grid shows the columns a window of the screen's width could show
        if (auto *grade = qobject_cast<QTableView *>(w)) {
            int colunas = 0;
            for (int c = 0; c < grade->horizontalHeader()->count(); ++c)
                if (!grade->isColumnHidden(c))
                    colunas += grade->columnWidth(c);
            if (colunas <= f.width() - 40 && grade->viewport()->width() < colunas)
                erros << QStringLiteral("%1 mostra %2 px de %3 px de colunas")
                             .arg(nomeDe(grade))
                             .arg(grade->viewport()->width())
                             .arg(colunas);
        }
    }
    return erros;
}

class FormsOnTheScreen : public ProgramFormsTest
{
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        CompetenciaInformada = true; // the period asked once at the first fiscal form
        DefinirUsuarioConectado(1, QStringLiteral("JOAO SILVA"), QStringLiteral("S"));
        // the settlement's accounts, without which it refuses to open
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                            "VALUES (1, 901, '1.1.09', '2020-01-01', 'S', 'D', 'A', 'CLIENTES')"));
        exec(QStringLiteral("UPDATE EMPRESA SET PLANO_BAIXA_RECEBER = 901, PLANO_DESCONTO_RECEBER = 901, "
                            "PLANO_JURO_RECEBER = 901 WHERE EMPRESA = 1"));
        // an order of service on file, for its menu
        for (const char *sql :
             {"UPDATE OR INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO') MATCHING (ATENDIMENTO)",
              "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1) "
              "MATCHING (CIDADE)",
              "UPDATE OR INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
              "VALUES (1, 10, 'F', 'MARIA', 'MARIA DA SILVA', 7, 'RUA B', 'CENTRO', '80.000-000') MATCHING (CLIENTE)",
              "UPDATE OR INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
              "VALUES (1, 1, 10, '2026-12-01', 'ABC1234', 'MOTO', 'HONDA', 'CG') MATCHING (OBJETO)",
              "INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, CLIENTE, FORMAPGTO, "
              "ESPECIE, TECNICO, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO, TOTAL_SERVICO, TOTAL_PRODUTO) VALUES (1, 1, 1, 1, 1, "
              "'2026-12-14', 'N', 10, 1, 1, 1, 0, 0, 0, 0, 0)"})
            exec(QString::fromLatin1(sql));
        menu.IniciarAoMostrar = false;
        menu.Encerrar = [] {};
        menu.show();
    }
    TMenu menu;
};

// how the clerk opens the form, and the form opened from it when the way
// goes through another (the service order's menu by F10 and a letter)
struct Caso {
    const char *classe;
    std::function<bool(FormsOnTheScreen &, TMenu &)> abrir;
    // the keys typed in the form the way passes through (none: the way ends
    // at the form the entry opens)
    std::function<void(FormDriver &)> dentro;
};

bool entrada(TMenu &m, const char *nome) { return PressionarEntrada(m, QString::fromLatin1(nome)); }

TEST_F(FormsOnTheScreen, TheFirstMonthsFormsFitA1366x768ScreenByTheirKeys)
{
    ASSERT_EQ(menu.screen()->geometry().size(), QSize(1366, 768)) << "a tela do teste não é de 1366 x 768";
    const auto pelaEntrada = [](const char *nome) {
        return [nome](FormsOnTheScreen &, TMenu &m) { return entrada(m, nome); };
    };
    const auto peloTile = [](const char *nome) {
        return [nome](FormsOnTheScreen &, TMenu &m) {
            QToolButton *b = m.tile(QString::fromLatin1(nome));
            if (!b)
                return false;
            m.activateWindow();
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            return true;
        };
    };
    const Caso casos[] = {
        {"TCADCONTADOR", pelaEntrada("N3CadastroContador1")},
        {"TLCT_SERVICO", pelaEntrada("MNULanamentoOrdemServico")},
        // a new order starts at the intake
        {"TLCT_SERVICO_ENTRADA", pelaEntrada("MNULanamentoOrdemServico"), [](FormDriver &os) { os.key(Qt::Key_F2); }},
        // the order on screen, its menu by F10, "K - Cadastro Serviços" (K
        // also heads the entries after it: Enter opens the one picked)
        {"TCADSERVICO", pelaEntrada("MNULanamentoOrdemServico"),
         [](FormDriver &os) {
             os.focus(QStringLiteral("dbNumero"));
             os.type(QStringLiteral("1"));
             os.key(Qt::Key_Return);
             os.key(Qt::Key_F10);
             auto *rapido = os.form().findChild<QMenu *>(QStringLiteral("MNURapido"));
             ASSERT_TRUE(rapido && rapido->isVisible()) << "F10 não abriu o menu";
             QTest::keyClick(rapido, Qt::Key_K);
             if (rapido->isVisible())
                 QTest::keyClick(rapido, Qt::Key_Return);
         }},
        {"TBAIXA_RECEBER", pelaEntrada("MNUBaixaTitulosReceber")},
        {"TfrmSPEDFiscal", peloTile("cmdSpedFiscal")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        QString vista;
        QStringList erros;
        const auto verificar = [&](FormDriver &d) {
            const QString nome = d.form().objectName();
            vista = nome.startsWith(QLatin1Char('T')) ? nome : QStringLiteral("T") + nome;
            QApplication::processEvents();
            erros = falhasNaTela(d.form());
            d.key(Qt::Key_Escape);
        };
        if (c.dentro) {
            FormDriver::onNextModal([&](FormDriver &fora) {
                FormDriver::onNextModal(verificar);
                c.dentro(fora);
                QApplication::processEvents();
                if (fora.isOpen())
                    fora.key(Qt::Key_Escape);
            });
        } else {
            FormDriver::onNextModal(verificar);
        }
        Dialogs::script(QList<Dialogs::Reply>(8, Dialogs::Escape));
        ASSERT_TRUE(c.abrir(*this, menu));
        QApplication::processEvents();
        while (FormDriver::pendingModals() > 0) {
            ADD_FAILURE() << "não abriu: " << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
            Dialogs::script({});
            AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        }
        EXPECT_EQ(vista, QString::fromLatin1(c.classe));
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
