// The copy of a customer into the CLIENTE table of the outside (Oracle)
// database, for the customer search's "Transferir".
//
// The outside database is reached through Qt SQL with the installation's
// settings: TRANSFERENCIA/DRIVER ("QOCI"), TRANSFERENCIA/BANCO ("norvale"),
// TRANSFERENCIA/SERVIDOR, TRANSFERENCIA/USUARIO, TRANSFERENCIA/SENHA (sealed
// with the installation key), TRANSFERENCIA/EMPRESA (3), TRANSFERENCIA/VENDEDOR
// (54) and TRANSFERENCIA/SEQUENCIA, the statement that answers the new code
// in its first column ("SELECT GEN_Cliente.NextVal As Ultimo FROM DUAL").
//
// The new code and the insert run in one transaction of the outside
// database: a failure leaves nothing written there and raises a
// std::runtime_error worded in Portuguese. Nothing is written back into the
// system's own database.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <memory>

// the customer's columns the copy reads; a null text goes as NULL
struct ClienteParaTransferir {
    QString cnpj, fantasia, razao, endereco, bairro, cep;
    QString fonei, foneii, cpf, rg, ssp, inscricao, contato, bloqueado;
};

struct ConfiguracaoTransferencia {
    QString driver = QStringLiteral("QOCI");
    QString banco = QStringLiteral("norvale");
    QString servidor;
    QString usuario;
    QString senha; // plain text, held in memory only
    int empresa = 3;
    int vendedor = 54;
    QString sequencia = QStringLiteral("SELECT GEN_Cliente.NextVal As Ultimo FROM DUAL");

    // the installation's settings, the password unsealed
    static ConfiguracaoTransferencia daInstalacao();
};

// One connection to the outside database, opened on the first transfer and
// kept while the object lives.
class TransferenciaCliente
{
public:
    explicit TransferenciaCliente(ConfiguracaoTransferencia configuracao);
    ~TransferenciaCliente();
    TransferenciaCliente(const TransferenciaCliente &) = delete;
    TransferenciaCliente &operator=(const TransferenciaCliente &) = delete;

    // copies the customer; answers the code it got in the outside database.
    // `hoje` is written, as dd/MM/yyyy, into CADASTRO.
    qlonglong Transferir(const ClienteParaTransferir &cliente, const QDate &hoje = QDate::currentDate());

private:
    void conectar();

    ConfiguracaoTransferencia cfg_;
    QString nomeConexao_;
};
#pragma GCC visibility pop
