// The intake of a customer's object for service: the event line added to
// the intake record, and the half-page intake receipt with the customer's
// declaration and the signature line (33 lines by 96 columns).
//
// The receipt: the header (the task of the order at the top right when one
// refers to it, the order number, the company, the attendance type, the
// date, time and user) on lines 1 to 6, the customer on 7 to 10, the
// declaration with the object on 11 to 18 and the intake record from line
// 20. Four lines of the record fit above the closing rule on line 24; the
// rest goes on further half pages, each under the header from line 7, and
// the closing block (the city and date, the signature) stands on the last.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QTime>

class TextReport;

// PadL(user, 15) + ": " + date + " - " + time + " - " + text
QString LinhaDeEvento(const QString &usuario, const QDate &data, const QTime &hora, const QString &texto);

struct DadosComprovanteEntrada {
    int numero = 0;
    int tarefa = 0; // 0: no task refers to the order
    QString atendimento;
    // the working company and who prints
    QString empresaFantasia, empresaEndereco, empresaBairro, empresaCidade, empresaFone, usuario;
    QDate hoje;
    QTime agora;
    // the customer
    int cliente = 0;
    QString fantasia, cnpj, contato, fone, endereco, numeroEndereco, bairro, cidade, uf, cep;
    // the order and its object
    QString objeto, identificacao, modelo, marca, frota, km, motorista;
    QDate entrada;
    QString anotacao;
};

// the lines of the record that fit on the first page, and on each further one
inline constexpr int LinhasRegistroPrimeiraPagina = 4;
inline constexpr int LinhasRegistroPaginaSeguinte = 17;

// writes the receipt into `r` (settings, header, pages); the caller closes it
void ImprimirComprovanteEntrada(TextReport &r, const DadosComprovanteEntrada &d);
#pragma GCC visibility pop
