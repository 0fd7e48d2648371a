// FormRelatorio: the parameter panel every text report opens on. It holds
// the period edits (filled with the working period when shown), the code
// edits with their name panels (F1 searches, Enter looks the code up),
// "&Imprimir" and "&Sair", the status bar, and runs the report behind the
// wait window. Enter moves to the next control, Up to the previous one and
// Esc closes. Errors of a run go to the application's error handler; the
// form stays open with its parameters for another run.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/standard_report.h"
#include "core/ui/edit_mask.h"
#include "core/ui/form.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QStatusBar;
class QGroupBox;
class LayoutCampos;

// A report that runs from a FormRelatorio: its wait window and status text
// are those of the form, and they are closed before the preview opens.
class RelatorioDoPainel : public StandardReport
{
public:
    std::function<void()> OnAguardeInicio, OnAguardeFim;

protected:
    void aguardeInicio() override
    {
        if (OnAguardeInicio)
            OnAguardeInicio();
    }
    void aguardeFim() override
    {
        if (OnAguardeFim)
            OnAguardeFim();
    }
};

// One code parameter of the panel.
struct CodigoRelatorio {
    QString edit;       // object name of the edit ("txtCliente")
    QString painel;     // object name of the name panel ("pnlCliente")
    QString rotulo;     // caption beside the edit ("Cliente")
    QString parametro;  // the report's parameter fed with the code ("CLIENTE")
    bool vazioTodos = true; // an empty code means "all"; the panel says "Todos"
    // F1: the search; answers the picked code ("" or "0": nothing picked)
    std::function<QString()> pesquisa;
    // Enter: the name of a code; nullopt when the code does not exist
    std::function<std::optional<QString>(const QString &)> consulta;
    // a code that does not exist: the notice, in a message box or through
    // ExibirAviso (which shows nothing)
    QString avisoNaoLocalizado = QStringLiteral("Registro não localizado !!!");
    bool avisoEmCaixa = false;
    // what the name panel shows for a code that does not exist
    QString painelNaoLocalizado;
    // the panel's text before any look-up ("" : "<Enter = Todos>" where an
    // empty code means all)
    QString textoInicialPainel;
};

// One radio button of a set of options: the report's parameter takes the
// value of the one checked at the run.
struct OpcaoRelatorio {
    QString nome;  // object name ("rbVisita")
    QString texto; // its caption
    QVariant valor;
};

class FormRelatorio : public Form
{
    Q_OBJECT
public:
    // the report outlives the form
    explicit FormRelatorio(StandardReport &relatorio, const QString &titulo, QWidget *parent = nullptr);
    ~FormRelatorio() override;

    static QString mascaraData() { return QStringLiteral("!00/00/0000;1;_"); }
    static QString textoAguarde() { return QStringLiteral("Processando... Aguarde por favor."); }

    QStatusBar *SB;
    QGroupBox *Box;
    QLabel *lblTitulo;
    QLabel *lblDATAInicial, *lblDATAFinal;
    QLineEdit *txtDTInicio, *txtDTFinal;
    QPushButton *cmdImprimir, *cmdSair;

    // adds a code edit with its name panel below the period
    QLineEdit *adicionarCodigo(const CodigoRelatorio &codigo);
    QLineEdit *codigo(const QString &edit) const;
    QLabel *painel(const QString &edit) const;
    // the object names of the code edits, in the order they were added
    QStringList codigos() const;

    // further controls below the codes, their values handed to the report's
    // Parametros at every run: a check box (true/false), a set of radio
    // buttons (the valor of the checked one; the first starts checked) and a
    // plain edit (its text, trimmed); an empty parametro hands nothing
    QCheckBox *adicionarCaixa(const QString &nome, const QString &texto, const QString &parametro = {});
    QList<QRadioButton *> adicionarOpcoes(const QString &rotulo, const QList<OpcaoRelatorio> &opcoes,
                                          const QString &parametro = {});
    QLineEdit *adicionarEdit(const QString &nome, const QString &rotulo, const QString &parametro = {},
                             int largura = 90);

    // the wait text stays in the status bar once the run is over (off: the
    // bar is cleared)
    void setAguardeFica(bool on) { aguardeFica_ = on; }
    // a control of the report's own below the others, with its caption
    // ("" for none), across the whole width of the panel
    void adicionarControle(const QString &rotulo, QWidget *controle);
    // Enter in txtDTFinal runs the report (off: only "&Imprimir" runs it)
    void setEnterImprime(bool on) { enterImprime_ = on; }
    bool enterImprime() const { return enterImprime_; }
    // a key of the report's own (F10), handled before the panel's keys
    void setTecla(int tecla, std::function<void()> acao);
    // the captions of the period ("Periodo" and "Até" unless set)
    void setRotulosData(const QString &inicial, const QString &final);
    // whether the panel opens on the working period (off: the dates start empty)
    void setPeriodoDeTrabalho(bool on) { periodoDeTrabalho_ = on; }
    // one date instead of the period: the start edit takes the name and the
    // caption given, the end edit is hidden, and the report gets the same
    // date as start and end
    void setUmaData(const QString &nome, const QString &rotulo);

    // the period as typed ("" when nothing is typed)
    QString inicio() const;
    QString fim() const;
    // whether the panel shows the period (false: the dates are hidden)
    void setUsaPeriodo(bool on);

    // the report the panel runs
    StandardReport &relatorioDoPainel() const { return relatorio_; }

    // the run: the period and the codes into the report, then its run; an
    // error goes to the error handler and nothing is printed
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // an error of a run or of a form's own action: the application's error
    // handler, else a message box
    void tratarErro(std::exception_ptr e);

private:
    struct Codigo {
        CodigoRelatorio def;
        QLineEdit *edit;
        QLabel *painel;
    };
    const Codigo *codigoDe(const QWidget *w) const;
    // Enter in a code edit; false when the code was not found
    bool consultar(const Codigo &c);
    void pesquisar(const Codigo &c);
    void aguardeInicio();
    void aguardeFim();

    struct Extra {
        QString parametro;
        QCheckBox *caixa = nullptr;
        QList<QRadioButton *> opcoes;
        QList<QVariant> valores;
        QLineEdit *edit = nullptr;
        QVariant valor() const;
    };
    void adicionarAoFim(QWidget *ultimo);

    StandardReport &relatorio_;
    std::vector<Extra> extras_;
    std::vector<std::pair<int, std::function<void()>>> teclas_;
    bool enterImprime_ = false;
    bool aguardeFica_ = false;
    bool umaData_ = false;
    bool periodoDeTrabalho_ = true;
    EditMask mascara_;
    LayoutCampos *grade_;
    QWidget *pnlPeriodo_;
    std::vector<Codigo> codigos_;
    bool usaPeriodo_ = true;
    bool aguardando_ = false;
};

// A report form that owns its report: the report is made before the panel
// (a base constructed first) and goes with the form.
//
//     class TRELVENDAS_CLIENTE : public FormRelatorioDe<RelVendasCliente> { ... };
template <class R>
struct RelatorioDoFormulario {
    R relatorio;
};

template <class R>
class FormRelatorioDe : protected RelatorioDoFormulario<R>, public FormRelatorio
{
public:
    explicit FormRelatorioDe(const QString &titulo, QWidget *parent = nullptr)
        : RelatorioDoFormulario<R>(), FormRelatorio(RelatorioDoFormulario<R>::relatorio, titulo, parent)
    {
    }
    R &Relatorio() { return RelatorioDoFormulario<R>::relatorio; }
    const R &Relatorio() const { return RelatorioDoFormulario<R>::relatorio; }
};
#pragma GCC visibility pop
