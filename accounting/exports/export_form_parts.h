// Pieces the export forms share: the month fields with the period set by
// Enter in the year, and the run's failures told to the user.
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include "core/ui/form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Connection;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace ExportacaoContador {

// the period of the month and year typed; a message when they are not one
std::optional<Periodo> PeriodoDigitado(QLineEdit *mes, QLineEdit *ano);
// the period of two dates typed; a message when they are not one
std::optional<Periodo> DatasDigitadas(QLineEdit *inicio, QLineEdit *fim);

// Runs a writer, telling the user of a file or database failure; true when
// it ran to the end.
bool Executar(const std::function<void()> &gerar);

// Runs the writer of files of c:\sintegra (created when missing) on a
// snapshot of the database, telling the user of a failure; true when it
// ran to the end.
bool ExecutarEmSintegra(const std::function<void(Connection &, const QString &pasta)> &gerar);
// the same for the files of another fixed folder ("c:\\sped")
bool ExecutarNaPasta(const QString &caminhoWindows, const std::function<void(Connection &, const QString &pasta)> &gerar);

// The layout of an export form: its title, the month and year ("COMPETENCIA"),
// the other fields with their labels, the buttons and the status bar.
void MontarFormularioCompetencia(QWidget *form, const QString &titulo, QLineEdit *mes, QLineEdit *ano,
                                 const std::vector<std::pair<QString, QWidget *>> &outros, QPushButton *ok,
                                 QPushButton *sair, QStatusBar *sb);
// the first panel of a status bar, repainted at once
void Mensagem(QStatusBar *sb, const QString &texto);

// An export form of one month: Enter in the year sets the period and
// enables OK; typing over the month or the year takes it back.
class FormularioCompetencia : public Form
{
    Q_OBJECT
public:
    explicit FormularioCompetencia(QWidget *parent = nullptr);

    QLineEdit *txtMes;
    QLineEdit *txtAno;
    QPushButton *cmdOK;

    void txtAnoKeyPress();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    std::optional<Periodo> periodo_;
};

// An export form of two typed dates: its run acts only on a valid period.
class FormularioDatas : public Form
{
    Q_OBJECT
public:
    struct Nomes {
        const char *inicio, *rotuloInicio, *fim, *rotuloFim, *executar, *textoExecutar, *textoSair;
    };
    FormularioDatas(const QString &caption, const Nomes &nomes, QWidget *parent = nullptr);

    QLineEdit *dataInicial;
    QLineEdit *dataFinal;
    QPushButton *executar;
    QPushButton *cmdSair;
    QProgressBar *Progresso;
    QStatusBar *SB;

    // the run; the files written, none when the period is not valid or the
    // run failed (the user was told)
    QStringList Confirmar();

protected:
    // the writer of the files of the period into the folder
    virtual QStringList gerar(Connection &c, const Periodo &periodo, const QString &pasta) = 0;
};

} // namespace ExportacaoContador
#pragma GCC visibility pop
