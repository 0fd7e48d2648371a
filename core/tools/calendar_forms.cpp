#include "calendar_forms.h"

#include "date_names.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/ui/edit_mask.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// ---------------------------------------------------------------- calendar

TCalendario::TCalendario(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Calendario"));
    setKeyPreview(true);
    // month and weekday names in Portuguese on any workstation; the children
    // (the calendar and its month menu) take the form's locale
    setLocale(LocaleDasDatas());

    auto *raiz = new QVBoxLayout(this);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(LocaleDasDatas());
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    raiz->addWidget(MonthCalendar1, 1);

    auto *legenda = new QGridLayout;
    auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblMesMais = rotulo("lblMesMais", QStringLiteral("SETA CIMA  = +MES"));
    lblMesMenos = rotulo("lblMesMenos", QStringLiteral("SETA BAIXO = -MES"));
    lblAnoMais = rotulo("lblAnoMais", QStringLiteral("SETA DIREITA  = +ANO"));
    lblAnoMenos = rotulo("lblAnoMenos", QStringLiteral("SETA ESQUERDA = -ANO"));
    legenda->addWidget(lblMesMais, 0, 0);
    legenda->addWidget(lblAnoMais, 0, 1);
    legenda->addWidget(lblMesMenos, 1, 0);
    legenda->addWidget(lblAnoMenos, 1, 1);
    raiz->addLayout(legenda);

    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, [this] { atualizarTitulo(); });
    atualizarTitulo();
    resize(400, 300);
}

QDate TCalendario::Data() const { return MonthCalendar1->selectedDate(); }

void TCalendario::setData(const QDate &data)
{
    MonthCalendar1->setSelectedDate(data);
    atualizarTitulo();
}

void TCalendario::atualizarTitulo() { setCaption(TituloCalendario(Data())); }

bool TCalendario::FormKeyDown(QKeyEvent *e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Form::FormKeyDown(e);
    const QDate d = Data();
    switch (e->key()) {
    case Qt::Key_Up:
        setData(d.addMonths(1));
        return true;
    case Qt::Key_Down:
        setData(d.addMonths(-1));
        return true;
    case Qt::Key_Right:
        setData(d.addYears(1)); // 29 February -> 28 February
        return true;
    case Qt::Key_Left:
        setData(d.addYears(-1));
        return true;
    case Qt::Key_F10:
        AbrirFormulario(QStringLiteral("TDifData"));
        return true;
    case Qt::Key_Escape:
        Close();
        return true;
    default:
        return Form::FormKeyDown(e);
    }
}

// ---------------------------------------------------------------- date difference

namespace {

const EditMask &mascaraData()
{
    static const EditMask m(QStringLiteral("!00/00/0000;1;_"));
    return m;
}

QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(mascaraData().qtInputMask());
    e->setFixedWidth(100);
    return e;
}

QLabel *rotuloSemana(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QHBoxLayout *linha(QWidget *a, QWidget *b = nullptr)
{
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    if (b)
        h->addWidget(b);
    h->addStretch();
    return h;
}

} // namespace

TDifData::TDifData(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("DifData"));
    setLocale(LocaleDasDatas());
    setCaption(QStringLiteral("Diferença entre datas"));
    setNavigationKeys(true);

    auto *grade = new QFormLayout(this);
    txtDataInicial = campoData(this, "txtDataInicial");
    lblSemanaInicial = rotuloSemana(this, "lblSemanaInicial");
    txtDias = new QLineEdit(this);
    txtDias->setObjectName(QStringLiteral("txtDias"));
    txtDias->setValidator(new QIntValidator(-99999, 99999, txtDias));
    txtDias->setFixedWidth(100);
    txtDataFinal = campoData(this, "txtDataFinal");
    lblSemanaFinal = rotuloSemana(this, "lblSemanaFinal");
    grade->addRow(QStringLiteral("Data Inicial"), linha(txtDataInicial, lblSemanaInicial));
    grade->addRow(QStringLiteral("Número dias"), linha(txtDias));
    grade->addRow(QStringLiteral("Data Final"), linha(txtDataFinal, lblSemanaFinal));
    resize(330, 130);
}

void TDifData::FormShow()
{
    mostrarData(txtDataInicial, QDate::currentDate());
    txtDias->setText(QStringLiteral("30"));
    txtDataInicial->setFocus();
    Form::FormShow();
}

QDate TDifData::data(const QLineEdit *campo)
{
    const QString texto = campo->text();
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return d;
}

int TDifData::dias() const
{
    bool ok = false;
    const int n = txtDias->text().trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(txtDias->text()));
    return n;
}

void TDifData::mostrarData(QLineEdit *campo, const QDate &d) { campo->setText(d.toString(QStringLiteral("dd/MM/yyyy"))); }

void TDifData::ConfirmarDataInicial() { lblSemanaInicial->setText(NomeDiaSemana(data(txtDataInicial))); }

void TDifData::ConfirmarDias()
{
    const QDate inicio = data(txtDataInicial);
    const QDate fim = inicio.addDays(dias());
    if (fim.year() < 1 || fim.year() > 9999)
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(fim.toString(QStringLiteral("dd/MM/yyyy"))));
    mostrarData(txtDataFinal, fim);
    lblSemanaFinal->setText(NomeDiaSemana(fim));
}

void TDifData::ConfirmarDataFinal()
{
    const QDate inicio = data(txtDataInicial);
    const QDate fim = data(txtDataFinal);
    txtDias->setText(QString::number(inicio.daysTo(fim))); // "###0"
    lblSemanaFinal->setText(NomeDiaSemana(fim));
}

bool TDifData::FormKeyDown(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        if (txtDataInicial->hasFocus())
            ConfirmarDataInicial();
        else if (txtDias->hasFocus())
            ConfirmarDias();
        else if (txtDataFinal->hasFocus())
            ConfirmarDataFinal();
    }
    return Form::FormKeyDown(e);
}
