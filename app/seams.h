#pragma once
// Where a lower folder asks something of the higher code, it declares a small
// interface; these connect every one of them to its answer, in one list.
void ConnectSeams();
void DisconnectSeams();
