// A second process of the same test program, killed with SIGKILL at a mark
// it prints: what a workstation's crash (the power gone, the program killed)
// leaves in the database and the folders. The child is a test of its own,
// filtered by name, that does its work only when its environment says so.
#pragma once

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <iostream>

#include <sys/types.h>
#include <unistd.h>

namespace processo_filho
{

// what the child prints when it reaches the moment it is killed at
inline constexpr const char *kMarca = "@@PARADO@@";

// Starts `teste` (gtest filter) with `ambiente`, waits for kMarca on its
// output and kills it with SIGKILL; false (and the output) when it ended or
// did not print the mark in time.
inline bool MatarNaMarca(const QString &teste, const std::map<QString, QString> &ambiente, QString *saida = nullptr)
{
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[nome, valor] : ambiente)
        env.insert(nome, valor);
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
    if (!filho.waitForStarted(10000))
        return false;
    QByteArray lido;
    while (!lido.contains(kMarca)) {
        if (!filho.waitForReadyRead(120000)) {
            lido += filho.readAll();
            if (saida)
                *saida = QString::fromLocal8Bit(lido);
            filho.kill();
            filho.waitForFinished(10000);
            return false;
        }
        lido += filho.readAll();
    }
    ::kill(pid_t(filho.processId()), SIGKILL);
    filho.waitForFinished(30000);
    lido += filho.readAll();
    if (saida)
        *saida = QString::fromLocal8Bit(lido);
    return filho.exitStatus() == QProcess::CrashExit;
}

// in the child: the main data module on the parent's database (`endereco`),
// company 1 working at another terminal
inline void AbrirBancoDoFilho(RAVAzorudi &dm, const QString &endereco)
{
    VIVudorov = &dm;
    ServidorBanco = endereco;
    UsuarioBanco = QStringLiteral("SYSDBA");
    SenhaBanco = qEnvironmentVariable("ERP_TEST_DB_PASSWORD", QStringLiteral("masterkey"));
    dm.CONEXAO.Open();
    EmpresaAtual = 1;
    UsuarioAtual = QStringLiteral("MARIA");
    NomeTerminal = QStringLiteral("CAIXA02");
}

// in the child: prints the mark and waits to be killed
[[noreturn]] inline void EsperarAMorte()
{
    std::cout << kMarca << std::endl;
    for (;;)
        ::pause();
}

} // namespace processo_filho
