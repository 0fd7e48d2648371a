// TfrmSFVAndroid ("TOLVI - Sistema Vendas Android"): the workstation side of
// the exchange with the salespeople's phones. Four pages: "Enviar" (send log,
// check list of salespeople, table progress, transfer gauge), "Receber"
// (receive log), "Configuração" (the FTP settings, password masked, the two
// timers' boxes, the lists the phones receive) and "Sobre" (set-up notes).
// Runs go through TrocaAndroid; while one works the buttons are disabled
// and both timers are off.
#pragma once
#pragma GCC visibility push(default)

#include "android_exchange.h"

#include "core/ui/form.h"

#include <QDateTime>

#include <memory>

class Connection;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTimer;

class TfrmSFVAndroid : public Form, private SaidaTrocaAndroid
{
    Q_OBJECT
public:
    explicit TfrmSFVAndroid(QWidget *parent = nullptr, Connection *conexao = nullptr);
    ~TfrmSFVAndroid() override;

    QTabWidget *pgcPaginas;
    QTextEdit *redEnviar, *redReceber;
    QListWidget *lstVendedores;
    QPushButton *cmdTodos, *cmdEnviar, *cmdReceber, *cmdInicializacao;
    QProgressBar *pbProgresso, *Gauge;
    QLabel *lblProgresso, *pnlTamanho, *pnlTransferencia;
    QLabel *pnlIP, *pnlPorta, *pnlUsuario, *pnlSenha, *pnlPasta;
    QCheckBox *chkEnviar, *chkReceber;
    QTableWidget *grdVendedores, *grdTransacoes, *grdPlanos, *grdEspecies;
    QLabel *SB_Panel0;
    QTimer *TimerReceber, *TimerEnviar;

    TrocaAndroid &Troca() { return *troca_; }

    void cmdEnviarClick();
    void cmdReceberClick();
    void cmdInicializacaoClick();
    void cmdTodosClick();
    void TimerReceberTimer();
    void TimerEnviarTimer();
    // the salespeople whose entries are marked, in list order
    std::vector<VendedorAndroid> Marcados() const;
    // the clock of the send timer (tests fix it)
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    // the next noon after `agora`
    static QDateTime ProximoMeioDia(const QDateTime &agora);
    // switches both timers on (the send timer counted to the next noon) or off
    void LigarTimers(bool ligar);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // SaidaTrocaAndroid
    void limparLogEnviar() override;
    void logEnviar(const QString &linha) override;
    void limparLogReceber() override;
    void logReceber(const LinhaLogAndroid &linha) override;
    void status(const QString &texto) override;
    void progresso(const QString &rotulo, int feitos, int total) override;
    void mostrarProgresso(bool visivel) override;
    void mostrarTransferencia(bool visivel) override;
    void transferencia(qint64 feitos, qint64 total) override;
    void processarEventos() override;

    // a run with the buttons disabled and the timers off
    template <class F>
    void executar(F &&run);
    void encherListas();
    // the send timer counted to the next noon
    void armarEnviar();
    void inicializacao();

    std::unique_ptr<TrocaAndroid> troca_;
    bool executando_ = false;
};
#pragma GCC visibility pop
