// FormRelatorio: the parameter panel every text report opens on. It holds
// the period edits (filled with the working period when shown), the code
// edits with their name panels (F1 searches, Enter looks the code up),
// "&Imprimir" and "&Sair", the status bar, and runs the report behind the
// wait window. Enter moves to the next control, Up to the previous one and
// Esc closes. Errors of a run go to the application's error handler; the
// form stays open with its parameters for another run.
#pragma once

#include "core/report/standard_report.h"
#include "core/ui/edit_mask.h"
#include "core/ui/form.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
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

    // the period as typed ("" when nothing is typed)
    QString inicio() const;
    QString fim() const;
    // whether the panel shows the period (false: the dates are hidden)
    void setUsaPeriodo(bool on);

    // the run: the period and the codes into the report, then its run; an
    // error goes to the error handler and nothing is printed
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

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
    void tratarErro(std::exception_ptr e);

    StandardReport &relatorio_;
    EditMask mascara_;
    LayoutCampos *grade_;
    QWidget *pnlPeriodo_;
    std::vector<Codigo> codigos_;
    bool usaPeriodo_ = true;
    bool aguardando_ = false;
};
