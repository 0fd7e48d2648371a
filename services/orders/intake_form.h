// The intake form "MANUTENÇÃO DE ORDEM DE SERVICOS" (TLCT_SERVICO_ENTRADA):
// the arrival of a customer's object for service, typed into the current
// order of the service data module (the order form opens it right after
// starting a new order, and from its quick menu for the order on show):
// who brought it, the object, the transaction, the attendance type, the
// technician in charge and the intake record, to which "Registrar Evento"
// adds timestamped lines. It prints the half-page intake receipt.
//
// Its delete is the order form's exclusion: the order stays, in "E", after
// the release; an invoiced order is not excluded. The save of an order on
// show locks its row and refuses one another workstation changed in
// situation since it was read. The object registered from here reaches a new
// order through the code the objects register hands back.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"
#include "core/report/text_report.h"

class QLineEdit;
class QPushButton;
struct DadosComprovanteEntrada;

class TLCT_SERVICO_ENTRADA : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_SERVICO_ENTRADA(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbNumero = nullptr;
    QLineEdit *txtEvento = nullptr;
    QPushButton *Atalho_Atendimento = nullptr, *Atalho_Cliente = nullptr, *atalho_Objeto = nullptr,
                *atalho_Tecnico = nullptr;
    // the receipt of the last print
    TextReport ENTRADA;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;
    long long Ultimo() override;
    // the intake shows no highest number
    long long MostraUltimo() override { return 0; }
    bool AbrirDocumento(int numero) override;
    // Enter in "Registrar Evento": the event line added to the record
    void txtEventoKeyPress();
    void EmitirComprovante();
    // what the receipt shows of the order on show
    DadosComprovanteEntrada DadosDoComprovante();

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;

private:
    void focarCampo(const char *controle);
    void excluir();
    void abrirRegistro(const char *classe, const char *controle);
    void atalhoObjeto();
    bool enterCliente();
    bool enterObjeto();
};

void RegistrarEntradaOrdemServico();
#pragma GCC visibility pop
